# The Windows build (packaging/windows/build.sh): vortane.exe as a GUI
# program without a console window, everything linked in (the toolchain
# file links statically), and the zip dist/vortane-<version>-windows-x86_64.zip
# with the two data files and README.txt beside it.
target_link_options(vortane PRIVATE -mwindows $<$<CONFIG:Release>:-s>)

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
set(stage ${CMAKE_BINARY_DIR}/zip/${zip_name})
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${CMAKE_BINARY_DIR}/zip/README.txt @ONLY
               NEWLINE_STYLE CRLF)
add_custom_command(
  OUTPUT ${CMAKE_SOURCE_DIR}/dist/${zip_name}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage} ${CMAKE_SOURCE_DIR}/dist
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:vortane> ${CMAKE_BINARY_DIR}/VORTANE2.VGA
          ${CMAKE_BINARY_DIR}/VORTANE2.SHP ${CMAKE_BINARY_DIR}/zip/README.txt ${stage}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip ${CMAKE_COMMAND} -E tar cf
          ${CMAKE_SOURCE_DIR}/dist/${zip_name}.zip --format=zip ${zip_name}
  DEPENDS vortane vortane_data ${CMAKE_BINARY_DIR}/zip/README.txt
  COMMENT "Packing dist/${zip_name}.zip")
add_custom_target(windows_zip DEPENDS ${CMAKE_SOURCE_DIR}/dist/${zip_name}.zip)
