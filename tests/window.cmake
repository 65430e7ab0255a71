# The built game in a real X window, driven by xdotool under Xvfb (the
# packages: scripts/ensure-deps.sh window).
find_program(XVFB_PROGRAM Xvfb)
find_program(XDOTOOL_PROGRAM xdotool)
find_program(IMPORT_PROGRAM import)
if(TARGET vortane AND NOT WIN32 AND XVFB_PROGRAM AND XDOTOOL_PROGRAM AND IMPORT_PROGRAM)
  add_test(NAME real_window_game COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/real_window_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(real_window_game PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
else()
  message(STATUS "real_window_game: Xvfb, xdotool or ImageMagick missing; the real-window test is not run")
endif()
