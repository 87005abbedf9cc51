#!/usr/bin/env bash
# Starts the built window on a virtual X screen and writes a screenshot of it to OUT.png.
# Usage: scripts/screenshot.sh OUT.png [ARG ...]
#   ARGs go to the program, e.g. a weight file to load at start. BUILD=build/dev uses another
#   build; APP=/path/to/ballwise another program file, such as an unpacked package's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

out=${1:?usage: scripts/screenshot.sh OUT.png [ARG ...]}
shift
build=${BUILD:-$root/build/release}
app=${APP:-$build/ui/ballwise}
grab="$build/ui/ballwise-screen-grab"
for f in "$app" "$grab"; do
  [ -x "$f" ] || { echo "missing $f: build first (make build)" >&2; exit 1; }
done

export app grab out
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash -c '
  set -u
  "$app" "$@" & pid=$!
  # The window is up once the X server knows its caption.
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "Ballwise 2" && break
    sleep 0.1
  done
  sleep 0.5
  status=0
  "$grab" "$out" || status=$?
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  exit $status
' screenshot "$@"
echo "wrote $out"
