#!/usr/bin/env bash
# Fails when a ctest run skipped a test that tests/skips-allowed.txt does not list with a
# reason: a suite that quietly stops running must not pass for green.
#   scripts/check-skips.sh RESULTS.xml ...   (ctest --output-junit; make test writes one)
set -euo pipefail
cd "$(dirname "$0")/.."
allowed=tests/skips-allowed.txt

status=0
for results in "$@"; do
  if [ ! -f "$results" ]; then
    echo "no test results at $results" >&2
    exit 1
  fi
  # A skipped test is a <testcase name="..." ... status="notrun"> holding a <skipped/>.
  skipped=$(sed -n 's/.*<testcase name="\([^"]*\)".*status="notrun".*/\1/p' "$results")
  for name in $skipped; do
    reason=$(awk -v n="$name" '$1 == n { $1 = ""; sub(/^ +/, ""); print; exit }' "$allowed")
    if [ -z "$reason" ]; then
      echo "skipped, and not on $allowed: $name" >&2
      status=1
    else
      echo "skipped as allowed: $name ($reason)"
    fi
  done
done
exit $status
