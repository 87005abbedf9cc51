#!/usr/bin/env bash
# Checks the Windows ZIP that `make package-windows` builds: the program, its licences and
# its README, and a program that asks for no DLL beyond those of Windows itself, so it runs
# alone; then runs the unpacked program under Wine.
#   scripts/check-windows-zip.sh BUILD-FOLDER
set -euo pipefail
build=$1
zip=$(ls "$build"/ballwise-cli-*-windows-x86_64.zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
top=$(ls "$work")

expected=$'COPYRIGHT.txt\nLICENSE.txt\nREADME.txt\nballwise-cli.exe'
got=$(cd "$work/$top" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$got" != "$expected" ]; then
  echo "$zip holds:"$'\n'"$got"$'\n'"instead of:"$'\n'"$expected"
  exit 1
fi

# The DLLs of Windows itself; the C++ and thread runtimes of MinGW must be linked in.
dlls=$(x86_64-w64-mingw32-objdump -p "$work/$top/ballwise-cli.exe" | sed -n 's/^\tDLL Name: //p')
foreign=$(grep -viE '^(kernel32|msvcrt|user32|advapi32|shell32|ws2_32|api-ms-win-.*)\.dll$' \
  <<<"$dlls" || true)
if [ -n "$foreign" ]; then
  echo "ballwise-cli.exe needs DLLs that Windows does not have: $foreign"
  exit 1
fi

version=$("$(dirname "$0")/wine-run.sh" "$(realpath "$build")/wine" \
  "$work/$top/ballwise-cli.exe" --version)
echo "$zip: $version, needs only ${dlls//$'\n'/ }"
