# The SDL platform's waits, idle CPU and presentation cost. Run from the
# build folder: ./bench_platform (SDL draws off screen unless told otherwise).
if(VORTANE_SDL)
  add_executable(bench_platform platform_bench.cpp)
  target_link_libraries(bench_platform PRIVATE platform_sdl)
endif()
