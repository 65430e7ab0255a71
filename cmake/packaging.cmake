# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing the game as desktop software, the Debian package (CPack) and
# the Windows zip. One version, the project's, names all of them.

# The game's way from its own folder to its installed data folder.
target_compile_definitions(platform_files PRIVATE VORTANE_DATA_FROM_EXECUTABLE="${VORTANE_DATA_FROM_EXECUTABLE}")

# The one place of what every package says about the release: its version
# is the project's, its date, who publishes it and its copyright.
# The date is that of the version's section in CHANGELOG.md.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md release_heading REGEX "^## ${PROJECT_VERSION} - [0-9]+-[0-9]+-[0-9]+$")
if(NOT release_heading MATCHES "([0-9]+-[0-9]+-[0-9]+)$")
  message(FATAL_ERROR "CHANGELOG.md has no section \"## ${PROJECT_VERSION} - YYYY-MM-DD\" for this version")
endif()
set(VORTANE_RELEASE_DATE ${CMAKE_MATCH_1})
set(VORTANE_PUBLISHER "The Vortane developers")
string(SUBSTRING ${VORTANE_RELEASE_DATE} 0 4 VORTANE_RELEASE_YEAR)
set(VORTANE_LICENCE GPL-3.0-or-later)
set(VORTANE_COPYRIGHT "Copyright ${VORTANE_RELEASE_YEAR} ${VORTANE_PUBLISHER}. Licence: GNU GPL version 3 or later.")

if(NOT TARGET vortane)
  return()
endif()
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
  return()
endif()

# The home page, when there is one: the metainfo and the .deb name it only
# then.
set(VORTANE_HOMEPAGE "" CACHE STRING "The project's home page (none by default)")
# Who maintains the Debian package: who builds it, as Debian's own tools
# name them (DEBFULLNAME, DEBEMAIL), else the project's one default, an
# address under .invalid, a name reserved never to reach anyone: a package
# that others install names the person or team who answers for it. Never
# the commit history: a clone and a source archive give the same package.
set(maintainer_name "$ENV{DEBFULLNAME}")
set(maintainer_email "$ENV{DEBEMAIL}")
# DEBEMAIL may carry the name too, "Name <address>", as dch reads it.
if(maintainer_email MATCHES "^(.+) <(.+)>$")
  set(maintainer_email "${CMAKE_MATCH_2}")
  if(maintainer_name STREQUAL "")
    set(maintainer_name "${CMAKE_MATCH_1}")
  endif()
endif()
if(maintainer_name STREQUAL "")
  set(maintainer_name "${VORTANE_PUBLISHER}")
endif()
if(maintainer_email STREQUAL "")
  set(maintainer_email "developers@vortane.invalid")
endif()
set(VORTANE_MAINTAINER "${maintainer_name} <${maintainer_email}>")
option(VORTANE_DEB "Install the files of a Debian package (copyright, changelog) and let CPack build it" OFF)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

# The desktop entry names the installed executable, so it is written at
# install time, when the prefix is known (cmake --install --prefix may
# change it).
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(executable "${CMAKE_INSTALL_BINDIR}/vortane")
else()
  set(executable "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vortane")
endif()
install(CODE "
  set(EXECUTABLE \"${executable}\")
  set(TEMPLATE \"${packaging}/vortane.desktop.in\")
  set(OUTPUT \"${CMAKE_BINARY_DIR}/packaging/vortane.desktop\")
  include(\"${packaging}/desktop_entry.cmake\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
       FILES \"\${OUTPUT}\")
")

# Icons of every size the art tool draws.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/art/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vortane.png)
endforeach()

# AppStream metainfo, and the manual page, compressed as Debian wants it.
set(VORTANE_METAINFO_URLS "")
if(VORTANE_HOMEPAGE)
  string(CONCAT VORTANE_METAINFO_URLS "\n  <url type=\"homepage\">${VORTANE_HOMEPAGE}</url>\n  <screenshots>\n"
                "    <screenshot type=\"default\">\n      <caption>A game for two players: four dice on the table, "
                "one sent back into the cup</caption>\n      <image>${VORTANE_HOMEPAGE}/vortane.png</image>\n"
                "    </screenshot>\n  </screenshots>")
endif()
configure_file(${packaging}/vortane.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/org.vortane.vortane.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.vortane.vortane.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(IS_ABSOLUTE "${VORTANE_INSTALL_DATADIR}")
  set(VORTANE_DATA_PATH "${VORTANE_INSTALL_DATADIR}")
else()
  set(VORTANE_DATA_PATH "${CMAKE_INSTALL_PREFIX}/${VORTANE_INSTALL_DATADIR}")
endif()
configure_file(${packaging}/vortane.6.in ${CMAKE_BINARY_DIR}/packaging/vortane.6 @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/vortane.6.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_BINARY_DIR}/packaging/vortane.6 > ${CMAKE_BINARY_DIR}/packaging/vortane.6.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/vortane.6)
add_custom_target(vortane_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/vortane.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/vortane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(VORTANE_DEB)
  include(${CMAKE_CURRENT_LIST_DIR}/deb.cmake)
endif()
