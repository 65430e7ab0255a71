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

# Full screen with and without a window manager, and the click that brings
# the window back to the front (openbox is the click-to-focus manager).
find_program(OPENBOX_PROGRAM openbox)
find_program(XMESSAGE_PROGRAM xmessage)
if(TARGET vortane AND XVFB_PROGRAM AND XDOTOOL_PROGRAM AND IMPORT_PROGRAM)
  add_test(NAME real_window_fullscreen COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/fullscreen_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(real_window_fullscreen PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
  if(OPENBOX_PROGRAM AND XMESSAGE_PROGRAM)
    add_test(NAME real_window_focus_click COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/focus_click_test.sh
                                                  ${CMAKE_BINARY_DIR})
    set_tests_properties(real_window_focus_click PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
  else()
    message(STATUS "real_window_focus_click: openbox or xmessage missing; not run")
  endif()
endif()

# The game where its surroundings fail it: a lost display, a video driver
# without a keyboard.
if(TARGET vortane)
  foreach(case offscreen-fatal dummy-fatal)
    add_test(NAME surroundings_${case} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/surroundings_test.sh
                                               ${CMAKE_BINARY_DIR} ${case})
    set_tests_properties(surroundings_${case} PROPERTIES TIMEOUT 60)
  endforeach()
  find_package(X11)
  if(X11_FOUND AND XVFB_PROGRAM AND XDOTOOL_PROGRAM)
    add_executable(destroy_window window/destroy_window.cpp)
    target_link_libraries(destroy_window PRIVATE X11::X11)
    foreach(case fifo-picture client-killed window-destroyed server-ended)
      add_test(NAME real_window_${case} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/surroundings_test.sh
                                                ${CMAKE_BINARY_DIR} ${case})
      set_tests_properties(real_window_${case} PROPERTIES TIMEOUT 60)
    endforeach()
  endif()
endif()
