# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the desktop entry at install time, when the prefix is known
# (cmake --install --prefix may change it):
#   cmake -DEXECUTABLE=/abs/path/vortane -DTEMPLATE=... -DOUTPUT=... -P desktop_entry.cmake
#
# Exec= is written as the desktop entry format reads it back: the path is
# one argument in double quotes, with ", `, $ and \ escaped by a backslash
# inside them; a literal % is %%; then the value as a whole takes the
# escapes of a string (\\ for a backslash, \n, \t, \r), which is read first.
# A prefix with spaces, quotes, % or $ thus starts the game it names.
foreach(var EXECUTABLE TEMPLATE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "desktop_entry.cmake needs -D${var}=")
  endif()
endforeach()

set(arg "${EXECUTABLE}")
string(REPLACE "\\" "\\\\" arg "${arg}")
string(REPLACE "\"" "\\\"" arg "${arg}")
string(REPLACE "`" "\\`" arg "${arg}")
string(REPLACE "$" "\\$" arg "${arg}")
set(arg "\"${arg}\"")
string(REPLACE "%" "%%" arg "${arg}")
string(REPLACE "\\" "\\\\" arg "${arg}")
string(REPLACE "\n" "\\n" arg "${arg}")
string(REPLACE "\t" "\\t" arg "${arg}")
string(REPLACE "\r" "\\r" arg "${arg}")
set(VORTANE_EXEC "${arg}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
