#!/usr/bin/env bash
# Starts the built window on a virtual X screen and, for each dialog of the player's round,
# opens it as a player would after "Past draws..." and "Start 2", and writes a screenshot of the
# window with the dialog over it: DIR/past-draws.png, DIR/check-lines.png, DIR/print-lines.png.
# Usage: scripts/screenshot-dialogs.sh DIR [HISTORY]   (BUILD=build/dev to use another build)
#   HISTORY defaults to the test's sample of five draws, tests/data/round/results.csv.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

dir=${1:?usage: scripts/screenshot-dialogs.sh DIR [HISTORY]}
history=$(realpath "${2:-$root/tests/data/round/results.csv}")
mkdir -p "$dir"
build=${BUILD:-$root/build/release}
tool="$build/tests/ui/dialog-screen"
[ -x "$tool" ] || { echo "missing $tool: build first (make build)" >&2; exit 1; }

for shot in past-draws:past-draws check:check-lines print:print-lines; do
  xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
    "$tool" shot "${shot%%:*}" "$history" "$dir/${shot#*:}.png"
  echo "wrote $dir/${shot#*:}.png"
done
