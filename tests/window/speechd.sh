# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# shellcheck disable=SC2154 # lib.sh sets $work
# A Speech Dispatcher of the test's own, as a player's desktop runs one, but
# whose one output module writes each piece of text it speaks to a file
# instead of a sound device (none is needed). Sourced after lib.sh, whose
# $work, helper_pids and fail it uses:
#   start_speech_server [SECONDS]   the server, SPEECHD_ADDRESS at its socket, its pid in
#                                   $speech_pid; each piece takes SECONDS to say (default 0)
#   heard                           what it has said so far, on one line
#   heard_soon DESCRIPTION PATTERN  waits up to ten seconds for what was said to match
#                                   the extended regular expression, or fails
#   start_session_bus               a session bus of the test's own, DBUS_SESSION_BUS_ADDRESS
#                                   at it, where the accessibility bus's launcher starts
#   screen_reader true|false        what that bus says of a screen reader, as Orca tells it
#   speech_on                       V pressed in the game's window ($window), focused first
# The module says a line in pieces, split at its sentences and some of its
# punctuation, a piece a line of the file: heard joins them. Quotes, $ and
# \ are left out of what it writes.

start_speech_server() { # [seconds]
  command -v speech-dispatcher >/dev/null || fail "speech-dispatcher is missing (scripts/ensure-deps.sh window)"
  local dir
  dir=$(mktemp -d "$work/speechd.XXXXXX")
  said_file=$dir/said.txt
  mkdir -p "$dir/conf/modules"
  : >"$said_file"
  # libao, a sound library the module loads and finds no device for, is
  # what lets it start on a machine without a sound server.
  cat >"$dir/conf/speechd.conf" <<CONF
AddModule "textlog" "sd_generic" "textlog.conf"
DefaultModule textlog
DefaultLanguage "en"
AudioOutputMethod "libao"
CONF
  cat >"$dir/conf/modules/textlog.conf" <<CONF
GenericStripPunctChars "'\"\`\$\\\\"
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $said_file; sleep ${1:-0}"
AddVoice "en" "MALE1" "x"
CONF
  speech-dispatcher -s -C "$dir/conf" -c unix_socket -S "$dir/socket" -P "$dir/pid" -t 0 -L "$dir" \
    >"$dir/server.log" 2>&1 &
  speech_pid=$!
  helper_pids+=("$speech_pid")
  for _ in $(seq 100); do [[ -S $dir/socket ]] && break; sleep 0.1; done
  if [[ ! -S $dir/socket ]] && grep -qs "Output module terminated abnormally" "$dir/speech-dispatcher.log"; then
    # Speech Dispatcher 0.12 (Debian 13) asks the module to send its audio
    # through the server first, and the generic module of that version
    # crashes at the question when there is no sound device: nothing here
    # can hear what the game says.
    echo "SKIPPED: this speech-dispatcher's generic module crashed as it set up its audio (no sound device here)"
    exit 77
  fi
  [[ -S $dir/socket ]] || fail "speech-dispatcher did not start: $(cat "$dir/server.log")"
  export SPEECHD_ADDRESS="unix_socket:$dir/socket"
}

heard() { tr '\n' ' ' <"$said_file"; }

heard_soon() { # description pattern
  for _ in $(seq 100); do
    heard | grep -Eq -- "$2" && return 0
    sleep 0.1
  done
  fail "$1: the speech server heard \"$(heard)\""
}

start_session_bus() {
  command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing"
  # The launcher keeps the screen reader's flag in GSettings: in memory
  # here, not in the user's settings.
  GSETTINGS_BACKEND=memory dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" \
    >"$work/bus.log" 2>&1 &
  helper_pids+=($!)
  for _ in $(seq 100); do [[ -s $work/bus ]] && break; sleep 0.1; done
  [[ -s $work/bus ]] || fail "dbus-daemon did not start: $(cat "$work/bus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

screen_reader() { # true|false
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<$1>" >/dev/null ||
    fail "the accessibility bus did not take the screen reader's flag"
  # The launcher the bus started, to be ended with the test.
  local pid
  pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path / \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.a11y.Bus | grep -Eo '[0-9]+' | tail -1)
  [[ -n $pid ]] && helper_pids+=("$pid")
}

speech_on() {
  xdotool windowfocus --sync "$window"
  xdotool key v
}
