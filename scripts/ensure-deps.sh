#!/usr/bin/env bash
# The one installer of the project: installs the Debian packages that a
# build, its tests or playing need, when they are missing, after saying
# which. Usage:
#   scripts/ensure-deps.sh [GROUP...]     (no group: native)
# Groups:
#   native    the game, its tests and benchmarks (make, make test, make bench)
#   sanitize  the same built with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz      the libFuzzer targets, built with clang (make fuzz)
#   window    what the real-window tests drive (Xvfb, xdotool, ImageMagick,
#             a window manager, Xlib for the window grabber)
#   browser   the WebAssembly build and its tests in chromium (make web, make test-web)
#   windows   the Windows cross build and its tests under Wine (make windows, make test-windows)
#   deb       the Debian package and its checks (make deb, make test-deb)
# Uses sudo when not run as root, and waits for another apt or dpkg to finish
# instead of failing on its lock.
set -euo pipefail

packages=()
for group in "${@:-native}"; do
  case $group in
  native) packages+=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev googletest libgtest-dev libbenchmark-dev) ;;
  sanitize) packages+=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev googletest libgtest-dev) ;;
  fuzz) packages+=(cmake ninja-build clang libfuzzer-14-dev libpng-dev) ;;
  window) packages+=(xvfb xauth xdotool imagemagick openbox x11-utils libx11-dev libxext-dev) ;;
  # The art tool draws the data files natively; emscripten compiles the
  # game; dpkg-dev unpacks SDL's source package; chromium runs the tests.
  browser) packages+=(cmake ninja-build g++ libpng-dev emscripten dpkg-dev chromium nodejs) ;;
  # The art tool runs natively; mingw-w64 compiles the game and SDL's source
  # package; Wine runs the tests.
  windows) packages+=(cmake ninja-build g++ libpng-dev g++-mingw-w64-x86-64-posix dpkg-dev zip wine wine64) ;;
  deb) packages+=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev dpkg-dev lintian appstream desktop-file-utils) ;;
  *)
    echo "usage: $0 [native|sanitize|fuzz|window|browser|windows|deb]..." >&2
    exit 2
    ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  [[ " ${missing[*]} " == *" $p "* ]] && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Vortane needs these Debian packages, which are missing: ${missing[*]}"
if ! command -v apt-get >/dev/null; then
  echo "Install them with your system's package manager, then run this again." >&2
  exit 1
fi
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Run as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi

# apt-get, waiting while another apt or dpkg holds the lock: dpkg's lock
# through apt's own timeout, the package lists' lock by trying again.
apt_waiting() {
  local log waited=0
  log=$(mktemp)
  until "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$log"; do
    if ! grep -qiE 'could not get lock|unable to acquire|unable to lock' "$log" || ((waited >= 600)); then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    if ((waited == 0)); then echo "Another apt or dpkg holds the package lock: waiting for it to finish..."; fi
    sleep 5
    waited=$((waited + 5))
  done
  cat "$log" >&2
  rm -f "$log"
}

echo "Installing them with apt-get..."
apt_waiting update -qq
apt_waiting install -y -qq --no-install-recommends "${missing[@]}"
