#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own, so that no other program owns the clipboard
# there, and stops the screen afterwards. Xvfb picks a free display itself, so tests that start
# at the same time never race for one.
# Usage: run-on-xvfb.sh [--screen WxH] [--openbox] [--runs N] COMMAND [ARG...]
#   --screen   the screen's size (1280x800 unless given)
#   --openbox  runs the openbox window manager on the screen, ready before COMMAND starts
#   --runs     runs COMMAND N times, each a fresh start, and fails when any run fails
set -uo pipefail

screen=1280x800
openbox=false
runs=1
while [ $# -gt 0 ]; do
  case $1 in
    --screen) screen=$2; shift 2 ;;
    --openbox) openbox=true; shift ;;
    --runs) runs=$2; shift 2 ;;
    *) break ;;
  esac
done

# No session bus either: the desktop's own would be reached from this screen, and without one
# at all libdbus leaks from its failed search for a bus, which the sanitizers report.
export DBUS_SESSION_BUS_ADDRESS=disabled:

dir=$(mktemp -d)
xvfb=
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

# Waits up to 10 seconds for a file to appear while the process that makes it lives.
await() {
  local file=$1 pid=$2 what=$3
  for _ in $(seq 200); do
    [ -s "$file" ] && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$what did not start:" >&2
      cat "$dir/$what.log" >&2
      exit 1
    fi
    sleep 0.05
  done
  echo "$what was not ready within 10 seconds" >&2
  exit 1
}

# The display number is written once the server accepts clients. Once, on a loaded machine, a
# client could not reach the display so announced: a server that nobody can reach is stopped,
# its log shown, and another started, at most three times.
for attempt in 1 2 3; do
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/Xvfb.log" &
  xvfb=$!
  await "$dir/display" "$xvfb" Xvfb
  export DISPLAY=":$(head -n1 "$dir/display")"
  xdpyinfo >/dev/null 2>&1 && break
  echo "no client reaches the virtual screen $DISPLAY (attempt $attempt); its log:" >&2
  cat "$dir/Xvfb.log" >&2
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  xvfb=
  [ "$attempt" -eq 3 ] && exit 1
done

if $openbox; then
  # A window mapped before the manager has started up is never managed, so the command waits
  # for openbox's own word that it is running.
  openbox --sm-disable --startup "sh -c 'echo up >$dir/openbox'" >"$dir/openbox.log" 2>&1 &
  wm=$!
  await "$dir/openbox" "$wm" openbox
fi

failed=0
for run in $(seq "$runs"); do
  if ! "$@"; then
    [ "$runs" -gt 1 ] && echo "run $run of $runs failed" >&2
    failed=$((failed + 1))
  fi
done
[ "$runs" -gt 1 ] && echo "$((runs - failed)) of $runs runs passed"
[ "$failed" -eq 0 ]
