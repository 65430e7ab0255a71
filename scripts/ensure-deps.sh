#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The one installer of the project: installs the Debian packages that a
# build, its tests or playing need, when they are missing, after saying
# which. Usage:
#   scripts/ensure-deps.sh [GROUP...]     (no group: native)
# Groups:
#   play      the game and its data files only (make play)
#   native    the game, its tests and benchmarks (make test, make bench)
#   sanitize  the same built with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz      the libFuzzer targets, built with clang (make fuzz)
#   window    what the real-window tests drive (Xvfb, xdotool, ImageMagick,
#             a window manager, Xlib for the window grabber; a sound server
#             for the idle benchmark's real audio device; a speech server,
#             and the session bus's, for the speech test; weston for the
#             rolls under Wayland; xeyes beside the first picture)
#   browser   the WebAssembly build and its tests in chromium (make web, make test-web)
#   windows   the Windows cross build and its tests under Wine (make windows, make test-windows)
#   deb       the Debian package and its checks (make deb, make test-deb)
#   lint      clang-format, clang-tidy, shellcheck and reuse (make lint)
# Uses sudo when not run as root, and waits for another apt or dpkg to finish
# instead of failing on its lock. apt's own output goes to a log, which is
# shown when it fails.
#
# Where there is no dpkg-query (not Debian), it looks for the tools and
# libraries themselves instead and goes on when they are all there.
# VORTANE_SKIP_DEPS=1 skips the step altogether.
set -euo pipefail

if [[ ${VORTANE_SKIP_DEPS:-} == 1 ]]; then
  exit 0
fi

# Per group, the Debian packages, and what stands for them on another
# system: cmd:NAME a program on PATH, cxx a C++ compiler, pc:NAME a library
# known to pkg-config.
packages=()
tools=()
for group in "${@:-native}"; do
  case $group in
  play)
    packages+=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev)
    tools+=(cmd:cmake cmd:ninja cxx cmd:pkg-config pc:sdl2 pc:libpng)
    ;;
  native)
    packages+=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev googletest libgtest-dev libbenchmark-dev)
    tools+=(cmd:cmake cmd:ninja cxx cmd:pkg-config pc:sdl2 pc:libpng pc:gtest)
    ;;
  sanitize)
    packages+=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev googletest libgtest-dev)
    tools+=(cmd:cmake cmd:ninja cxx cmd:pkg-config pc:sdl2 pc:libpng pc:gtest)
    ;;
  # The system's clang, and its runtime of the same version, which holds
  # libFuzzer and the sanitizers (libclang-rt-dev names it on Debian 12
  # and 13 alike).
  fuzz)
    packages+=(cmake ninja-build clang libclang-rt-dev libpng-dev)
    tools+=(cmd:cmake cmd:ninja cmd:clang++ pc:libpng)
    ;;
  window)
    packages+=(xvfb xauth xdotool imagemagick openbox x11-utils libx11-dev libxext-dev pulseaudio speech-dispatcher
      dbus-daemon at-spi2-core libglib2.0-bin weston x11-apps)
    tools+=(cmd:Xvfb cmd:xauth cmd:xdotool cmd:import cmd:openbox cmd:xmessage pc:x11 pc:xext cmd:pulseaudio
      cmd:speech-dispatcher cmd:dbus-daemon cmd:gdbus cmd:weston cmd:xeyes)
    ;;
  # The art tool draws the data files natively; emscripten compiles the
  # game; dpkg-dev unpacks SDL's source package; python3 serves the page;
  # chromium, Firefox ESR and WebKitGTK (its WebDriver and MiniBrowser, in
  # an Xvfb display) run the tests, driven from node with libraries that
  # npm installs.
  browser)
    packages+=(cmake ninja-build g++ libpng-dev emscripten dpkg-dev python3 chromium nodejs firefox-esr
      webkit2gtk-driver xvfb)
    # Debian's npm, unless the node installed brings an npm of its own
    # (another archive's nodejs, which conflicts with Debian's npm).
    command -v npm >/dev/null || packages+=(npm)
    tools+=(cmd:cmake cmd:ninja cxx cmd:pkg-config pc:libpng cmd:emcc cmd:apt-get cmd:dpkg-source
      cmd:python3 cmd:chromium cmd:node cmd:npm cmd:firefox-esr cmd:WebKitWebDriver cmd:Xvfb)
    ;;
  # The art tool runs natively; mingw-w64 compiles the game and SDL's source
  # package; NSIS makes the installer; Wine runs the tests; python3 reads
  # the installer's texts.
  windows)
    packages+=(cmake ninja-build g++ libpng-dev g++-mingw-w64-x86-64-posix dpkg-dev zip nsis wine wine64 python3)
    tools+=(cmd:cmake cmd:ninja cxx cmd:pkg-config pc:libpng cmd:x86_64-w64-mingw32-g++-posix cmd:apt-get
      cmd:dpkg-source cmd:zip cmd:makensis cmd:wine cmd:python3)
    ;;
  deb)
    packages+=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev dpkg-dev lintian appstream desktop-file-utils)
    tools+=(cmd:cmake cmd:ninja cxx cmd:pkg-config pc:sdl2 pc:libpng cmd:dpkg-deb cmd:lintian cmd:appstreamcli
      cmd:desktop-file-validate)
    ;;
  lint)
    packages+=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev googletest libgtest-dev libbenchmark-dev
      clang-format clang-tidy shellcheck reuse)
    tools+=(cmd:cmake cmd:ninja cxx cmd:pkg-config pc:sdl2 pc:libpng pc:gtest cmd:clang-format cmd:run-clang-tidy
      cmd:shellcheck cmd:reuse)
    ;;
  *)
    echo "usage: $0 [play|native|sanitize|fuzz|window|browser|windows|deb|lint]..." >&2
    exit 2
    ;;
  esac
done

# ---- Past Debian: the tools themselves -------------------------------------
has_tool() { # check
  case $1 in
  cmd:*) command -v "${1#cmd:}" >/dev/null ;;
  cxx) command -v c++ >/dev/null || command -v g++ >/dev/null || command -v clang++ >/dev/null ;;
  pc:*) command -v pkg-config >/dev/null && pkg-config --exists "${1#pc:}" ;;
  esac
}
tool_name() { # check
  case $1 in
  cmd:apt-get | cmd:dpkg-source) echo "${1#cmd:} (this build compiles SDL2 from Debian's libsdl2 source: Debian only)" ;;
  cmd:dpkg-deb) echo "dpkg-deb (the Debian package is built on Debian)" ;;
  cmd:*) echo "${1#cmd:}" ;;
  cxx) echo "a C++ compiler (c++, g++ or clang++)" ;;
  pc:*) echo "${1#pc:} (pkg-config)" ;;
  esac
}

if ! command -v dpkg-query >/dev/null; then
  found=() lacking=()
  for t in "${tools[@]}"; do
    [[ " ${found[*]} ${lacking[*]} " == *" $t "* ]] && continue
    if has_tool "$t"; then found+=("$t"); else lacking+=("$t"); fi
  done
  if [[ ${#lacking[@]} -eq 0 ]]; then
    echo "ensure-deps: no dpkg-query here, so no Debian packages to check: the tools are all there (${found[*]#*:}); going on."
    exit 0
  fi
  echo "ensure-deps: no dpkg-query here, so no Debian packages to check; of the tools, these are missing:" >&2
  for t in "${lacking[@]}"; do echo "  $(tool_name "$t")" >&2; done
  echo "Install them with your system's package manager (docs/building.md, \"Other systems\", names the packages)," >&2
  echo "or set VORTANE_SKIP_DEPS=1 to go on without this check." >&2
  exit 1
fi

# ---- Debian: the packages ---------------------------------------------------
missing=()
for p in "${packages[@]}"; do
  [[ " ${missing[*]} " == *" $p "* ]] && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Vortane needs these Debian packages, which are missing: ${missing[*]}"
if ! command -v apt-get >/dev/null; then
  echo "Install them with your system's package manager, then run this again" >&2
  echo "(or set VORTANE_SKIP_DEPS=1 to go on without this check)." >&2
  exit 1
fi
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Run as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  # sudo's own word first (its password prompt, or why it refuses), before
  # apt-get's output goes to the log: a refusal is then told as one.
  echo "Installing them needs root: through sudo, which may ask for your password."
  if ! sudo -v; then
    echo "sudo refused (you may not use sudo here, or the password was not taken): nothing was installed." >&2
    echo "As root: apt-get install ${missing[*]}" >&2
    echo "then run this again (or set VORTANE_SKIP_DEPS=1 to go on without these packages)." >&2
    exit 1
  fi
  sudo=(sudo)
fi

log=$(mktemp "${TMPDIR:-/tmp}/vortane-apt.XXXXXX.log")

# apt-get into the log, waiting while another apt or dpkg holds the lock:
# dpkg's lock through apt's own timeout, the package lists' lock by trying
# again. On failure the end of the log is shown.
apt_waiting() {
  local waited=0 start
  until
    start=$(wc -l <"$log")
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 "$@" >>"$log" 2>&1
  do
    if ! tail -n +"$((start + 1))" "$log" | grep -qiE 'could not get lock|unable to acquire|unable to lock' ||
      ((waited >= 600)); then
      echo "apt-get $1 failed; the end of its log ($log):" >&2
      tail -n 40 "$log" | sed 's/^/  /' >&2
      return 1
    fi
    if ((waited == 0)); then echo "Another apt or dpkg holds the package lock: waiting for it to finish..."; fi
    sleep 5
    waited=$((waited + 5))
  done
}

# How many packages apt-get said it would install or upgrade.
to_install() {
  sed -n 's/^\([0-9]*\) upgraded, \([0-9]*\) newly installed.*/\1 + \2/p' "$log" | tail -n 1 |
    { if read -r sum; then echo $((sum)); fi; }
}
eol=""
[[ -t 1 ]] && eol=$'\r'
# Every 20 seconds, how far the installation is: packages downloaded,
# unpacked and set up (dpkg writes its lines to the log in bursts).
progress() {
  local total counts what n
  while sleep 20; do
    total=$(to_install)
    [[ -n $total ]] || continue
    counts=()
    for what in Get:/downloaded "Unpacking /unpacked" "Setting up /set up"; do
      n=$(sed -n '/newly installed/,$p' "$log" | grep -c "^${what%/*}" || true)
      counts+=("$((n < total ? n : total)) ${what#*/}")
    done
    # sudo leaves a terminal raw while apt-get runs (no return at a line's
    # end): each line ends with its own carriage return there.
    printf '  ... of %s packages: %s, %s, %s%s\n' "$total" "${counts[@]}" "$eol"
  done
}

echo "Installing them with apt-get (its log: $log)..."
apt_waiting update
progress &
progress_pid=$!
trap 'kill "$progress_pid" 2>/dev/null || true' EXIT
apt_waiting install -y --no-install-recommends "${missing[@]}"
kill "$progress_pid" 2>/dev/null || true
echo "Installed ${missing[*]}: $(to_install) packages set up with what they need."
