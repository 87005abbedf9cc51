#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own, so that no other program owns the clipboard
# there, and stops the screen afterwards. Xvfb picks a free display itself, so tests that start
# at the same time never race for one.
# Usage: run-on-xvfb.sh COMMAND [ARG...]
set -uo pipefail

# No session bus either: the desktop's own would be reached from this screen, and without one
# at all libdbus leaks from its failed search for a bus, which the sanitizers report.
export DBUS_SESSION_BUS_ADDRESS=disabled:

dir=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
# The display number is written once the server accepts clients.
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "Xvfb gave no display within 10 seconds" >&2
  exit 1
fi

DISPLAY=":$(head -n1 "$dir/display")" "$@"
