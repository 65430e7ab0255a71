# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package, built by CPack from the install rules (make deb):
# vortane_<version>_amd64.deb. Configure with CMAKE_INSTALL_PREFIX=/usr,
# CMAKE_INSTALL_BINDIR=games and VORTANE_INSTALL_DATADIR=share/games/vortane.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/vortane)
# The changelog is CHANGELOG.md's section for this version, in Debian's
# form (a native package has no other), dated on the release's day.
execute_process(COMMAND date -u -R -d ${VORTANE_RELEASE_DATE} OUTPUT_VARIABLE release_date_rfc
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/CHANGELOG.md -DVERSION=${PROJECT_VERSION}
          "-DMAINTAINER=${VORTANE_MAINTAINER}" "-DDATE=${release_date_rfc}"
          -DOUTPUT=${CMAKE_BINARY_DIR}/packaging/changelog -P ${packaging}/deb/changelog.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${packaging}/deb/changelog.cmake
  VERBATIM)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(vortane_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${packaging}/deb/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${docdir})

# Stripped as Debian strips executables (dh_strip): debugging symbols, and
# the compiler's notes.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(installed_game "\$ENV{DESTDIR}${CMAKE_INSTALL_BINDIR}/vortane")
else()
  set(installed_game "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vortane")
endif()
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                      --strip-unneeded \"${installed_game}\" COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice game for one to four players at one screen")
set(CPACK_PACKAGE_DESCRIPTION
    "Vortane is a game of five dice for one to four players who share one screen
and one mouse. Each player fills a column of a score sheet with thirteen
boxes; a turn is up to three rolls of the dice, and ends when the player
clicks a box to score in. The highest grand total wins.
.
It keeps the look and the timings of a DOS game: a 320 x 200 picture in
256 colours, a hand cursor, tones like the PC speaker's, scaled crisply to
any window.")
set(CPACK_PACKAGE_CONTACT "${VORTANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORTANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(VORTANE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VORTANE_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # vortane_<version>_<arch>.deb
# The dependencies are those of the shared libraries it links. Speech
# Dispatcher, through which it speaks, is loaded when it runs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/cpack)
include(CPack)
