#!/usr/bin/env bash
# Starts the built window on a virtual X screen, opens "Wheel..." on twelve typed numbers in
# lines of 6 and writes a screenshot to OUT.png once the lines are found.
# Usage: scripts/screenshot-wheel.sh OUT.png   (BUILD=build/dev to use another build)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:?usage: scripts/screenshot-wheel.sh OUT.png}
case "$out" in /*) ;; *) out="$OLDPWD/$out" ;; esac
build=${BUILD:-build/release}
tool="$build/tests/ui/wheel-screen"
[ -x "$tool" ] || { echo "missing $tool: build first (make build)" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$tool" "$out"
echo "wrote $out"
