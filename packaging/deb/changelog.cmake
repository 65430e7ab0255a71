# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the Debian package's changelog from CHANGELOG.md's section for the
# release, "## VERSION - YYYY-MM-DD": its "### Part" headings become
# "[ Part ]" lines and its items "*" items, as dpkg-parsechangelog reads them.
#   cmake -DSOURCE=CHANGELOG.md -DVERSION=1.0.0 -DMAINTAINER="Name <mail>"
#         -DDATE="Mon, 21 Dec 2026 00:00:00 +0000" -DOUTPUT=changelog -P changelog.cmake
file(STRINGS ${SOURCE} lines ENCODING UTF-8)
set(entry "")
set(in_section OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    if(line MATCHES "^## ${VERSION} - [0-9-]+$")
      set(in_section ON)
    elseif(in_section)
      break()
    endif()
  elseif(in_section)
    if(line MATCHES "^### (.*)$")
      string(APPEND entry "\n  [ ${CMAKE_MATCH_1} ]\n")
    elseif(line MATCHES "^- (.*)$")
      string(APPEND entry "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  +(.*)$")
      string(APPEND entry "    ${CMAKE_MATCH_1}\n")
    endif()
  endif()
endforeach()
if(NOT in_section)
  message(FATAL_ERROR "${SOURCE} has no section \"## ${VERSION} - YYYY-MM-DD\"")
endif()
string(REGEX REPLACE "^\n" "" entry "${entry}")
file(WRITE ${OUTPUT} "vortane (${VERSION}) unstable; urgency=medium\n\n${entry}\n -- ${MAINTAINER}  ${DATE}\n")
