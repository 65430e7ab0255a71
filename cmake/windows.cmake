# The Windows build (packaging/windows/build.sh): vortane.exe as a GUI
# program without a console window, everything linked in (the toolchain
# file links statically), and the zip dist/vortane-<version>-windows-x86_64.zip
# with the two data files and README.txt beside it.
target_link_options(vortane PRIVATE -mwindows $<$<CONFIG:Release>:-s>)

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
