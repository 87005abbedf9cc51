#!/usr/bin/env bash
# Starts the built window on a virtual X screen, opens "Past draws..." on a made-up history
# of 300 dated draws and writes a screenshot to OUT.png.
# Usage: scripts/screenshot-past-draws.sh OUT.png   (BUILD=build/dev to use another build)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:?usage: scripts/screenshot-past-draws.sh OUT.png}
case "$out" in /*) ;; *) out="$OLDPWD/$out" ;; esac
build=${BUILD:-build/release}
tool="$build/tests/ui/past-draws-screen"
[ -x "$tool" ] || { echo "missing $tool: build first (make build)" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" write 9300 "$dir/results.csv"
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$tool" shot "$dir/results.csv" "$out"
echo "wrote $out"
