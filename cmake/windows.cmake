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
if(VORTANE_DATA_FOLDER)
  set(VORTANE_ICO ${VORTANE_DATA_FOLDER}/art/icons/vortane.ico)
else()
  set(VORTANE_ICO ${CMAKE_BINARY_DIR}/art/icons/vortane.ico)
endif()
set(VORTANE_MANIFEST ${CMAKE_BINARY_DIR}/vortane.manifest)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/vortane.manifest.in ${VORTANE_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/vortane.rc.in ${CMAKE_BINARY_DIR}/vortane.rc @ONLY)
target_sources(vortane PRIVATE ${CMAKE_BINARY_DIR}/vortane.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/vortane.rc PROPERTIES OBJECT_DEPENDS "${VORTANE_ICO};${VORTANE_MANIFEST}")

set(zip_name vortane-${PROJECT_VERSION}-windows-x86_64)
set(zip ${CMAKE_SOURCE_DIR}/dist/${zip_name}.zip)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${CMAKE_BINARY_DIR}/zip/README.txt @ONLY
               NEWLINE_STYLE CRLF)
set(game_files $<TARGET_FILE:vortane> ${VORTANE_DATA_FILES})
add_custom_command(
  OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/dist
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/windows/zip.sh ${zip} ${zip_name} ${game_files}
          ${CMAKE_BINARY_DIR}/zip/README.txt
  DEPENDS vortane vortane_data ${CMAKE_BINARY_DIR}/zip/README.txt ${CMAKE_SOURCE_DIR}/packaging/windows/zip.sh
  COMMENT "Packing dist/${zip_name}.zip")
add_custom_target(windows_zip DEPENDS ${zip})

# The installer, dist/vortane-<version>-windows-x86_64-setup.exe (NSIS).
set(installer ${CMAKE_SOURCE_DIR}/dist/${zip_name}-setup.exe)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/vortane.nsi.in ${CMAKE_BINARY_DIR}/vortane.nsi @ONLY)
add_custom_command(
  OUTPUT ${installer}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/dist
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/windows/installer.sh ${installer} ${CMAKE_BINARY_DIR}/vortane.nsi
          ${game_files}
  DEPENDS vortane vortane_data ${CMAKE_BINARY_DIR}/vortane.nsi ${CMAKE_SOURCE_DIR}/packaging/windows/installer.sh
          ${VORTANE_ICO}
  COMMENT "Building dist/${zip_name}-setup.exe")
add_custom_target(windows_installer DEPENDS ${installer})

if(VORTANE_TESTS AND CMAKE_CROSSCOMPILING_EMULATOR)
  # The installer that packaging/windows/build.sh has built by the time the tests run.
  add_test(NAME wine_installer COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/installer_test.sh ${installer}
                                       ${PROJECT_VERSION} ${VORTANE_PUBLISHER})
  set_tests_properties(wine_installer PROPERTIES TIMEOUT 240 RUN_SERIAL TRUE)
endif()
