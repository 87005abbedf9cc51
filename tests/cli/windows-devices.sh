#!/usr/bin/env bash
# The Windows ballwise-cli before names that Windows keeps for devices or would not keep as
# written. COM1 of the test's Wine prefix is pointed at a pseudo-terminal that nobody types
# into, a serial line without traffic, so no serial port is needed: a load from it, and
# from AUX, gives up after the patience.
#   windows-devices.sh WINDOWS-CLI.exe PREFIX RUNNER [RUNNER-ARG ...]
set -uo pipefail

cli=$1
prefix=$2
shift 2
runner=("$@")

work=$(mktemp -d "${TMPDIR:-/tmp}/ballwise-devices-XXXXXX")
com1=$prefix/dosdevices/com1
holder=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null && wait "$holder" 2>/dev/null
  rm -f "$com1"
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# script(1) holds the terminal's other end for as long as it runs. Its input must never end:
# at the end of its input it ends the terminal's too, and a read from COM1 would end at once.
mkdir -p "$prefix/dosdevices"
rm -f "$com1"
mkfifo "$work/silence"
exec 8<>"$work/silence"
script -q -c "ln -sfn \"\$(tty)\" '$com1'; exec sleep 300" /dev/null <&8 >/dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do
  [ -L "$com1" ] && break
  sleep 0.05
done
[ -L "$com1" ] || { echo "no pseudo-terminal for COM1"; exit 1; }

cd "$work" || exit 1
ten="1 1 1 1 1 1 1 1 1 1$(printf ' 0%.0s' $(seq 42))"

# expect NAME STATUS STDERR MIN-SECONDS MAX-SECONDS ARG..., STDERR without the program's name
expect() {
  local name=$1 status=$2 words="ballwise-cli: $3" min=$4 max=$5
  shift 5
  local start end got err
  start=$(date +%s.%N)
  timeout 60 "${runner[@]}" "$cli" "$@" </dev/null >out 2>err
  got=$?
  end=$(date +%s.%N)
  err=$(tr -d '\r' <err)
  [ "$got" = "$status" ] || fail "$name: exit $got, not $status"
  [ "$err" = "$words" ] || fail "$name: said '$err', not '$words'"
  awk -v s="$start" -v e="$end" -v min="$min" -v max="$max" \
    'BEGIN { d = e - s; exit !(d >= min && d <= max) }' ||
    fail "$name: took $(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }') s, not $min to $max"
}

silent="No data arrived for 2 s"
expect "history from COM1" 2 "Stream read error: COM1: $silent" 2 20 history COM1
expect "history from aux.csv" 2 "Stream read error: aux.csv: $silent" 2 20 history aux.csv
expect "weights from aux.sa" 2 "Stream read error: aux.sa: $silent" 2 20 draw --weights aux.sa

printf '%s' "$ten" >w.sa
for name in "w.sa." "w.sa "; do
  expect "save to '$name'" 2 "Cannot create file $name: Windows would save it as w.sa" 0 20 \
    weights zero --out "$name"
done
[ "$(cat w.sa)" = "$ten" ] || fail "w.sa changed"
for name in aux.sa COM1.sa NUL con.txt; do
  expect "save to $name" 2 "Cannot create file $name: $name is a name Windows keeps for a device" \
    0 20 weights zero --out "$name"
done

[ "$failures" = 0 ] || exit 1
echo "all device and name cases passed"
