#!/usr/bin/env bash
# The Windows build's real window on the windows platform under Wine, on a virtual X screen
# under openbox: after "Set All 100%" and "Start", its chart on the screen must be the one
# the Linux build shows, and its log must hold rows of K numbers (which numbers depends on the
# clock, so they are not compared).
#   window-smoke.sh LINUX-WINDOW-SMOKE WINDOWS-WINDOW-SMOKE.exe WINE-RUN PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
linux=$1
windows=$2
shift 2
# The number of numbers in a row: the window's first choice.
k=6

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

QT_QPA_PLATFORM=xcb "$here/../run-on-xvfb.sh" --openbox "$linux" "$work/linux.png" \
  "$work/linux.txt"

# Without a display the windows platform never ends and spins, so the program has one and a
# deadline. Wine reaches the work folder through its drive Z:.
export QT_QPA_PLATFORM=windows:fontengine=freetype
if ! "$here/../run-on-xvfb.sh" --openbox bash -c \
  'BALLWISE_WINE_DISPLAY=$DISPLAY exec timeout 7 "$@"' smoke \
  "$@" "$windows" "Z:$work/windows.png" "Z:$work/windows.txt"; then
  echo "the window under Wine did not end by itself within 7 seconds" >&2
  exit 1
fi

QT_QPA_PLATFORM=offscreen "$linux" --compare "$work/linux.png" "$work/windows.png"

rows=$(grep -c . "$work/windows.txt" || true)
bad=$(grep . "$work/windows.txt" | awk -v k="$k" 'NF != k || /[^0-9 ]/' || true)
if [ "$rows" -eq 0 ] || [ -n "$bad" ]; then
  echo "the log holds no rows of $k numbers:" >&2
  cat "$work/windows.txt" >&2
  exit 1
fi
echo "the chart is the Linux one; the log holds $rows rows of $k numbers"
