# The two data files copied from a folder that holds them (a native
# build's), for a build that cannot run the art tool: the Windows cross
# build. Same target name as the drawing step of tools/.
set(VORTANE_DATA_FILES ${CMAKE_BINARY_DIR}/VORTANE2.VGA ${CMAKE_BINARY_DIR}/VORTANE2.SHP)
foreach(file VORTANE2.VGA VORTANE2.SHP)
  if(NOT EXISTS "${VORTANE_DATA_FOLDER}/${file}")
    message(FATAL_ERROR "VORTANE_DATA_FOLDER=${VORTANE_DATA_FOLDER} holds no ${file}")
  endif()
endforeach()
add_custom_command(
  OUTPUT ${VORTANE_DATA_FILES}
  COMMAND ${CMAKE_COMMAND} -E copy ${VORTANE_DATA_FOLDER}/VORTANE2.VGA ${VORTANE_DATA_FOLDER}/VORTANE2.SHP
          ${CMAKE_BINARY_DIR}
  DEPENDS ${VORTANE_DATA_FOLDER}/VORTANE2.VGA ${VORTANE_DATA_FOLDER}/VORTANE2.SHP
  COMMENT "Copying VORTANE2.VGA and VORTANE2.SHP from ${VORTANE_DATA_FOLDER}")
add_custom_target(vortane_data ALL DEPENDS ${VORTANE_DATA_FILES})
