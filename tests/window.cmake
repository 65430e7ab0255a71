# The built game in a real X window, driven by xdotool under Xvfb (the
# packages: scripts/ensure-deps.sh window).
find_program(XVFB_PROGRAM Xvfb)
find_program(XDOTOOL_PROGRAM xdotool)
find_program(IMPORT_PROGRAM import)
if(TARGET vortane AND XVFB_PROGRAM AND XDOTOOL_PROGRAM AND IMPORT_PROGRAM)
  add_test(NAME real_window_game COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/real_window_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(real_window_game PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
else()
  message(STATUS "real_window_game: Xvfb, xdotool or ImageMagick missing; the real-window test is not run")
endif()

# window_grab watches a rectangle of a window as fast as the X server
# allows (Xlib with MIT-SHM: libx11-dev, libxext-dev). The tests below judge
# through it what reaches the window, each with a figure the player would
# notice; bench/window_roll.sh measures with it too.
find_package(X11)
if(X11_FOUND AND X11_Xext_FOUND AND X11_XShm_FOUND)
  add_executable(window_grab window/grab.cpp)
  target_link_libraries(window_grab PRIVATE X11::X11 X11::Xext)
  # An instrument, not part of the game: as fast in the sanitizer build as
  # in any other, so that it sees every picture there too.
  target_compile_options(window_grab PRIVATE -O2 -fno-sanitize=all)
  target_link_options(window_grab PRIVATE -fno-sanitize=all)
endif()
if(TARGET vortane AND TARGET window_grab AND XVFB_PROGRAM AND XDOTOOL_PROGRAM AND IMPORT_PROGRAM)
  foreach(test roll_pictures hand_always_drawn clicks_during_roll chord black_bars release_away)
    add_test(NAME window_${test} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/${test}_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(window_${test} PROPERTIES TIMEOUT 90 RUN_SERIAL TRUE)
  endforeach()
else()
  message(STATUS "window_*: Xlib, Xvfb, xdotool or ImageMagick missing; the tests of what reaches the window are not run")
endif()
