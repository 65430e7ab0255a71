#!/usr/bin/env bash
# Installs the Debian packages that building, testing or playing Vortane
# needs, when they are missing, after saying which. Usage:
#   scripts/ensure-deps.sh          the build, the game and its tests
#   scripts/ensure-deps.sh window   also what the real-window tests drive
#   scripts/ensure-deps.sh windows  also the Windows cross build and Wine
#   scripts/ensure-deps.sh deb      also what builds and checks the Debian package
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev googletest libgtest-dev libbenchmark-dev)
if [[ "${1:-}" == "window" ]]; then
  packages+=(xvfb xauth xdotool imagemagick openbox x11-utils libx11-dev libxext-dev)
fi
if [[ "${1:-}" == "windows" ]]; then
  packages+=(g++-mingw-w64-x86-64-posix dpkg-dev zip wine wine64)
fi
if [[ "${1:-}" == "deb" ]]; then
  packages+=(dpkg-dev lintian appstream desktop-file-utils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Vortane needs these Debian packages, which are missing: ${missing[*]}"
if ! command -v apt-get >/dev/null; then
  echo "Install them with your system's package manager, then run this again." >&2
  exit 1
fi
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Run as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing them with apt-get..."
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
