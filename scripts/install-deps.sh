#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Ballwise 2 need,
# and only those that are missing, so a machine that has them all pays nothing.
#   scripts/install-deps.sh           what make, make run and make test need
#   scripts/install-deps.sh windows   and the cross compiler and Wine of make test-windows
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-dev
  qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  # the window asks the X server where it stands
  libxcb1-dev pkgconf
  fonts-liberation xvfb xauth x11-utils
  # the test of where popups open runs under a real window manager
  openbox
  # printing the log's lines, read back as text from the PDF printed
  poppler-utils
  # assistive tools read the window over AT-SPI: its bus and a reader's client library
  at-spi2-core dbus-daemon python3-pyatspi
  acl attr
  # make package and the checks of what it builds
  dpkg-dev lintian desktop-file-utils appstream shared-mime-info xdg-utils
  # xdg-mime's answer outside a known desktop comes from its mimetype program
  libfile-mimeinfo-perl
  # the completions' test reads the zsh and fish scripts with their own shells
  zsh fish
)
if [ "${1-}" = windows ]; then
  # GoogleTest's sources, built for Windows with the tests; unzip opens the ZIP's check.
  packages+=(g++-mingw-w64-x86-64-posix wine wine64 googletest unzip)
  # Qt for Windows, built from Debian's source: dpkg-source checks the source's signature
  # with Debian's keys.
  packages+=(dpkg-dev debian-keyring)
  # makensis builds the installer; xwd takes the screenshots of its test
  packages+=(nsis x11-apps)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
