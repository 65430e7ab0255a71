# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build (packaging/windows/build.sh): vortane.exe as a GUI
# program without a console window, everything linked in (the toolchain
# file links statically), the zip dist/vortane-<version>-windows-x86_64.zip
# with the two data files and README.txt beside it, and the installer
# dist/vortane-<version>-windows-x86_64-setup.exe. Both are reproducible:
# packaging/windows/zip.sh and installer.sh.
# It asks for Windows 7 (6.1), as its manifest and icons do; the PE
# header's time stamp is SOURCE_DATE_EPOCH, which ld reads.
target_link_options(vortane PRIVATE -mwindows $<$<CONFIG:Release>:-s>
                    -Wl,--major-subsystem-version,6,--minor-subsystem-version,1
                    -Wl,--major-os-version,6,--minor-os-version,1)

# Its icon (drawn by the art tool, in the data folder's art/icons/), a
# manifest that makes it DPI-aware before any code runs, and its version.
enable_language(RC)
# The installer's side picture is drawn there too.
if(VORTANE_DATA_FOLDER)
  set(art_folder ${VORTANE_DATA_FOLDER}/art)
else()
  set(art_folder ${CMAKE_BINARY_DIR}/art)
endif()
set(VORTANE_ICO ${art_folder}/icons/vortane.ico)
set(VORTANE_INSTALLER_BITMAP ${art_folder}/installer.bmp)
set(VORTANE_MANIFEST ${CMAKE_BINARY_DIR}/vortane.manifest)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/vortane.manifest.in ${VORTANE_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/vortane.rc.in ${CMAKE_BINARY_DIR}/vortane.rc @ONLY)
target_sources(vortane PRIVATE ${CMAKE_BINARY_DIR}/vortane.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/vortane.rc PROPERTIES OBJECT_DEPENDS "${VORTANE_ICO};${VORTANE_MANIFEST}")

set(zip_name vortane-${PROJECT_VERSION}-windows-x86_64)
set(zip ${CMAKE_SOURCE_DIR}/dist/${zip_name}.zip)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${CMAKE_BINARY_DIR}/zip/README.txt @ONLY
               NEWLINE_STYLE CRLF)

# Beside the game, in the zip and the installed folder: the licence, the
# changelog, and the notices of what vortane.exe links in (SDL2, built from
# Debian's source package, and the compiler's runtime: GCC's libstdc++ and
# libgcc, MinGW-w64's C runtime and winpthreads), from the copyright files
# of the Debian packages they come from. libpng is not among them: only the
# art tool, run natively, uses it.
foreach(text COPYING CHANGELOG.md)
  file(READ ${CMAKE_SOURCE_DIR}/${text} content)
  string(REPLACE "\n" "\r\n" content "${content}")
  string(REGEX REPLACE "\\.md$" "" name ${text})
  file(WRITE ${CMAKE_BINARY_DIR}/zip/${name}.txt "${content}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${text})
endforeach()
set(VORTANE_SDL2_SOURCE "" CACHE PATH "The libsdl2 source package that SDL2 was built from (its debian/ folder)")
if(NOT EXISTS "${VORTANE_SDL2_SOURCE}/debian/copyright")
  message(FATAL_ERROR "VORTANE_SDL2_SOURCE: no debian/copyright in '${VORTANE_SDL2_SOURCE}' (packaging/windows/build.sh sets it)")
endif()
file(STRINGS ${VORTANE_SDL2_SOURCE}/debian/changelog sdl_entry LIMIT_COUNT 1)
string(REGEX REPLACE "^([^ ]+) \\(([^)]+)\\).*" "\\1 \\2" sdl_package "${sdl_entry}")
string(REGEX REPLACE "^[^ ]+ ([0-9.]+).*" "\\1" sdl_version "${sdl_package}")
foreach(library libstdc++.a libwinpthread.a)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library} OUTPUT_VARIABLE path_${library}
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/zip/NOTICES.txt
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/notices.sh --crlf ${CMAKE_BINARY_DIR}/zip/NOTICES.txt
          "Vortane ${PROJECT_VERSION} for Windows: the notices of what vortane.exe holds"
          "SDL2 ${sdl_version} (Debian's source package ${sdl_package})=${VORTANE_SDL2_SOURCE}/debian/copyright"
          "The GCC runtime: libstdc++ and libgcc=${path_libstdc++.a}"
          "The MinGW-w64 runtime: its C runtime and winpthreads=${path_libwinpthread.a}"
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/notices.sh ${VORTANE_SDL2_SOURCE}/debian/copyright
  VERBATIM)
set(text_files ${CMAKE_BINARY_DIR}/zip/README.txt ${CMAKE_BINARY_DIR}/zip/COPYING.txt
               ${CMAKE_BINARY_DIR}/zip/NOTICES.txt ${CMAKE_BINARY_DIR}/zip/CHANGELOG.txt)
set(game_files $<TARGET_FILE:vortane> ${VORTANE_DATA_FILES})
add_custom_command(
  OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/dist
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/windows/zip.sh ${zip} ${zip_name} ${game_files} ${text_files}
  DEPENDS vortane vortane_data ${text_files} ${CMAKE_SOURCE_DIR}/packaging/windows/zip.sh
  COMMENT "Packing dist/${zip_name}.zip")
add_custom_target(windows_zip DEPENDS ${zip})

# The installer, dist/vortane-<version>-windows-x86_64-setup.exe (NSIS).
set(installer ${CMAKE_SOURCE_DIR}/dist/${zip_name}-setup.exe)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/vortane.nsi.in ${CMAKE_BINARY_DIR}/vortane.nsi @ONLY)
add_custom_command(
  OUTPUT ${installer}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/dist
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/windows/installer.sh ${installer} ${CMAKE_BINARY_DIR}/vortane.nsi
          ${game_files} ${text_files}
  DEPENDS vortane vortane_data ${CMAKE_BINARY_DIR}/vortane.nsi ${CMAKE_SOURCE_DIR}/packaging/windows/installer.sh
          ${VORTANE_ICO} ${VORTANE_INSTALLER_BITMAP} ${text_files}
  COMMENT "Building dist/${zip_name}-setup.exe")
add_custom_target(windows_installer DEPENDS ${installer})

if(VORTANE_TESTS AND CMAKE_CROSSCOMPILING_EMULATOR)
  # The installer that packaging/windows/build.sh has built by the time the tests run.
  add_test(NAME wine_installer COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/installer_test.sh ${installer}
                                       ${PROJECT_VERSION} ${VORTANE_PUBLISHER})
  set_tests_properties(wine_installer PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
  # Its pages, the finish page's choices, the running game and the upgrade.
  add_test(NAME wine_installer_pages COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/installer_pages_test.sh ${installer}
                                             ${PROJECT_VERSION})
  set_tests_properties(wine_installer_pages PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE LABELS window)
  # Its texts and its picture, read from inside it.
  add_test(NAME windows_installer_texts COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/installer_texts_test.sh ${installer}
                                                ${PROJECT_VERSION} ${VORTANE_INSTALLER_BITMAP})
endif()
