# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The names of the two data files, read from the one source that says them
# (platform/data_files.h): VORTANE_PICTURE_FILE, VORTANE_SHAPE_FILE, and
# VORTANE_DATA_FILES, their paths in the build folder. The build folder's
# data_files.json lists the names for the browser page.
file(STRINGS ${CMAKE_SOURCE_DIR}/platform/data_files.h lines REGEX "^inline constexpr char k(Picture|Shape)FileName")
foreach(line IN LISTS lines)
  if(line MATCHES "k(Picture|Shape)FileName\\[13\\] = \"([^\"]+)\"")
    string(TOUPPER ${CMAKE_MATCH_1} kind)
    set(VORTANE_${kind}_FILE ${CMAKE_MATCH_2})
  endif()
endforeach()
if(NOT VORTANE_PICTURE_FILE OR NOT VORTANE_SHAPE_FILE)
  message(FATAL_ERROR "platform/data_files.h names no picture file or no shape file")
endif()
set(VORTANE_DATA_FILE_NAMES ${VORTANE_PICTURE_FILE} ${VORTANE_SHAPE_FILE})
set(VORTANE_DATA_FILES ${CMAKE_BINARY_DIR}/${VORTANE_PICTURE_FILE} ${CMAKE_BINARY_DIR}/${VORTANE_SHAPE_FILE})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/data_files.h)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/data_files.json
     CONTENT "[\"${VORTANE_PICTURE_FILE}\", \"${VORTANE_SHAPE_FILE}\"]\n" @ONLY)
