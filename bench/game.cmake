# The game's own pace on the SDL platform. Run from the build folder:
# ./bench_game
if(VORTANE_SDL)
  add_executable(bench_game game_bench.cpp)
  vortane_link_game(bench_game platform_sdl)
  add_dependencies(bench_game vortane_data)
endif()
