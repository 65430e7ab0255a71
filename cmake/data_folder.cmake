# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The two data files copied from a folder that holds them (a native
# build's), for a build that cannot run the art tool: the Windows cross
# build. Same target name as the drawing step of tools/.
set(sources "")
foreach(file ${VORTANE_DATA_FILE_NAMES})
  if(NOT EXISTS "${VORTANE_DATA_FOLDER}/${file}")
    message(FATAL_ERROR "VORTANE_DATA_FOLDER=${VORTANE_DATA_FOLDER} holds no ${file}")
  endif()
  list(APPEND sources ${VORTANE_DATA_FOLDER}/${file})
endforeach()
add_custom_command(
  OUTPUT ${VORTANE_DATA_FILES}
  COMMAND ${CMAKE_COMMAND} -E copy ${sources} ${CMAKE_BINARY_DIR}
  DEPENDS ${sources}
  COMMENT "Copying ${VORTANE_DATA_FILE_NAMES} from ${VORTANE_DATA_FOLDER}")
add_custom_target(vortane_data ALL DEPENDS ${VORTANE_DATA_FILES})
