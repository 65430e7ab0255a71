# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The tests of the Windows build, run under Wine (CMAKE_CROSSCOMPILING_EMULATOR):
# GoogleTest compiled from Debian's googletest source, since Debian has no
# mingw build of it, and the suites that do not depend on the system:
#   run:     the pure platform pieces, the headless platform, the data folder
#            (with Windows paths), the file services, the font, graphics, mouse, scoring and help;
#   not run: test_game_flow (its weak stand-ins for the game's handlers do not
#            override the library's in a Windows link), test_game_program and
#            test_assets (mkdtemp, setenv), test_platform_sdl (setenv, and SDL's
#            drivers are Wine's), the install test and the native window test.
set(VORTANE_ONLY_TESTS test_platform_pure test_platform_headless test_platform_data_folder test_platform_file
                       test_font8x8 test_graphics test_mouse test_score test_help)
set(VORTANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source (Debian's googletest package)")
set(gtest_force_shared_crt OFF)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VORTANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest is not the project's own code: its warnings stay warnings.
target_compile_options(gtest PRIVATE -Wno-error)
target_compile_options(gtest_main PRIVATE -Wno-error)
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
# find_package(GTest) takes the targets above through an empty package file.
file(WRITE ${CMAKE_BINARY_DIR}/gtest-config/GTestConfig.cmake "# The GTest targets come from the source build.\n")
set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-config CACHE PATH "" FORCE)

if(CMAKE_CROSSCOMPILING_EMULATOR)
  # The zip that packaging/windows/build.sh has packed by the time the tests run.
  add_test(NAME wine_game COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/wine_test.sh
                                  ${CMAKE_SOURCE_DIR}/dist/vortane-${PROJECT_VERSION}-windows-x86_64.zip)
  set_tests_properties(wine_game PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
  # The pictures of the first roll of a session and the next, counted from
  # outside; skipped (77) when the machine was too loaded to judge by, twice.
  add_test(NAME wine_roll_pictures COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/wine_rolls_test.sh
                                           ${CMAKE_SOURCE_DIR}/dist/vortane-${PROJECT_VERSION}-windows-x86_64.zip
                                           ${VORTANE_DATA_FOLDER})
  set_tests_properties(wine_roll_pictures PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
  # The hand at once after each panel and page, the mouse still.
  add_test(NAME wine_hand_at_once COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/wine_hand_test.sh
                                          ${CMAKE_SOURCE_DIR}/dist/vortane-${PROJECT_VERSION}-windows-x86_64.zip)
  set_tests_properties(wine_hand_at_once PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
  # Speech on where no voice speaks: the program plays on, and says nothing
  # of it at each line.
  add_test(NAME wine_speech COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/wine_speech_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(wine_speech PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
endif()
