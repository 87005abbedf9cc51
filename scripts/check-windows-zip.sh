#!/usr/bin/env bash
# Checks the Windows ZIP that `make package-windows` builds: the two programs, their licences,
# the note on Qt's source and the README, and programs that ask for no DLL beyond those of
# Windows itself, so they run alone; then runs the unpacked programs under Wine.
#   scripts/check-windows-zip.sh BUILD-FOLDER
set -euo pipefail
build=$1
zip=$(ls "$build"/ballwise-[0-9]*-windows-x86_64.zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
top=$(ls "$work")

expected=$'COPYRIGHT.txt\nLICENSE.txt\nQt-GPL-3.txt\nQt-LGPL-3.txt\nQt-SOURCE.txt\nREADME.txt'
expected+=$'\nballwise-cli.exe\nballwise.exe'
got=$(cd "$work/$top" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$got" != "$expected" ]; then
  echo "$zip holds:"$'\n'"$got"$'\n'"instead of:"$'\n'"$expected"
  exit 1
fi

# The DLLs that every Windows 10 and 11 has; the C++ and thread runtimes of MinGW and Qt
# must be linked in.
system='kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|winmm'
system+='|ws2_32|version|uxtheme|dwmapi|shcore|shlwapi|userenv|netapi32|wtsapi32|authz|d3d9'
system+='|d3d11|dxgi|dwrite|d2d1|setupapi|msvcrt|winspool\.drv|api-ms-win-.*'
summary=
for exe in ballwise.exe ballwise-cli.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$work/$top/$exe" | sed -n 's/^\tDLL Name: //p')
  foreign=$(grep -viE "^($system)(\.dll)?\$" <<<"$dlls" || true)
  if [ -n "$foreign" ]; then
    echo "$exe needs DLLs that Windows does not have: $foreign"
    exit 1
  fi
  if x86_64-w64-mingw32-objdump -h "$work/$top/$exe" | grep -q '\.debug_'; then
    echo "$exe is not stripped"
    exit 1
  fi
  version=$("$(dirname "$0")/wine-run.sh" "$(realpath "$build")/wine" "$work/$top/$exe" --version)
  summary+="$version ($(du -k "$work/$top/$exe" | cut -f1) KB, $(wc -l <<<"$dlls") system DLLs); "
done
echo "$zip: ${summary%; }"
