# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The install layout: the executable in CMAKE_INSTALL_BINDIR, the two data
# files in VORTANE_INSTALL_DATADIR (the Debian package: games/ and
# share/games/vortane). The game finds its data folder from its own
# location, so the way from the one to the other is compiled in; on Windows
# the data files lie beside the executable.
include(GNUInstallDirs)
set(VORTANE_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/vortane" CACHE STRING "Where the data files are installed")

if(WIN32)
  set(VORTANE_DATA_FROM_EXECUTABLE ".")
else()
  # Both relative to the prefix (the usual case) or absolute; either way the
  # way between them does not depend on the prefix.
  foreach(dir bin data)
    if(dir STREQUAL bin)
      set(path "${CMAKE_INSTALL_BINDIR}")
    else()
      set(path "${VORTANE_INSTALL_DATADIR}")
    endif()
    if(NOT IS_ABSOLUTE "${path}")
      set(path "/prefix/${path}")
    endif()
    set(${dir}_path "${path}")
  endforeach()
  file(RELATIVE_PATH VORTANE_DATA_FROM_EXECUTABLE "${bin_path}" "${data_path}")
endif()
