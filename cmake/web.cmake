# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser build of the game: web/build.sh configures the project with
# emcmake and -DCMAKE_PROJECT_INCLUDE=cmake/web.cmake, so the page is built
# from the same targets as the desktop's, with these additions. SDL2 is the
# one compiled from Debian's source (SDL2_DIR names its SDL2Config.cmake);
# the data files come from a native build (VORTANE_DATA_FOLDER).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/web.cmake is for the browser build (emcmake)")
endif()

# Nothing of the folders it is built in stays in what it makes.
add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}=." "-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")

# ASYNCIFY lets the game's blocking waits (delay_ms, the click and retrace
# polls) give the browser its event loop back through emscripten_sleep.
# The page (web/shell.html) fetches the wasm and the data files itself, all
# at once, and hands them to the program. SDL's emscripten drivers call
# autoResumeAudioContext and dynCall from their inline JavaScript; the
# list is passed from a file so that no tool sees a bare $. The platform's
# browser wait for an event sleeps through ASYNCIFY as emscripten_sleep does.
function(vortane_web_program)
  set(library_funcs ${CMAKE_BINARY_DIR}/library_funcs.json)
  file(WRITE ${library_funcs}.new "[\"\$autoResumeAudioContext\", \"\$dynCall\"]\n")
  file(COPY_FILE ${library_funcs}.new ${library_funcs} ONLY_IF_DIFFERENT)
  set_target_properties(vortane PROPERTIES OUTPUT_NAME index SUFFIX .js LINK_DEPENDS ${library_funcs})
  target_link_options(
    vortane PRIVATE -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1 -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}" "-sASYNCIFY_IMPORTS=[web_sleep_until_input]")
endfunction()
# Once the targets exist.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vortane_web_program)
