#!/usr/bin/env bash
# Starts the Windows build's ballwise.exe under Wine on the windows platform, on a virtual X
# screen under openbox, and writes a screenshot of the screen to OUT.png.
# Usage: scripts/screenshot-windows.sh OUT.png [ARG ...]
#   ARGs go to the program. It needs `make windows` and the Linux build's screen grabber
#   (make build); EXE=/path/to/ballwise.exe takes another program file, such as the ZIP's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

out=$(realpath "${1:?usage: scripts/screenshot-windows.sh OUT.png [ARG ...]}")
shift
exe=${EXE:-$root/build/windows/ui/ballwise.exe}
grab=$root/build/release/ui/ballwise-screen-grab
for f in "$exe" "$grab"; do
  [ -f "$f" ] || { echo "missing $f: build first (make windows, make build)" >&2; exit 1; }
done

# Under Wine the GDI font engine of Qt draws no capital I in Liberation Sans; FreeType does.
export exe grab out root
# Wine takes a virtual screen for 1024x768 whatever its size, and centres the window on that:
# the screen is that size, so that the window stands in its middle as on Linux.
"$root/tests/ui/run-on-xvfb.sh" --screen 1024x768 --openbox bash -c '
  set -u
  QT_QPA_PLATFORM=windows:fontengine=freetype BALLWISE_WINE_DISPLAY=$DISPLAY \
    "$root/scripts/wine-run.sh" "$root/build/windows/wine" "$exe" "$@" & pid=$!
  # The window is up once the X server knows its caption.
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Ballwise 2\"" && break
    sleep 0.1
  done
  sleep 1
  status=0
  "$grab" "$out" || status=$?
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  exit $status
' screenshot "$@"
echo "wrote $out"
