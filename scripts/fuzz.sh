#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzzer for SECONDS on a scratch copy of its seed
# corpus, so the committed corpus stays as written. Fails on any crash, leak, hang or
# undefined behaviour; the input that caused it is kept under build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-6}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"

for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  fuzzer=build/fuzz/fuzz/fuzz_$name
  [ -x "$fuzzer" ] || { echo "no fuzzer for corpus $name" >&2; exit 1; }
  cp -r "$seeds" "$scratch/$name"
  mkdir "$scratch/tmp-$name"
  echo "fuzzing $name for $seconds s"
  if ! TMPDIR="$scratch/tmp-$name" "$fuzzer" "$scratch/$name" \
      -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" 2>"$scratch/$name.log"; then
    tail -n 60 "$scratch/$name.log" >&2
    echo "fuzz_$name failed; inputs kept in $artifacts" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$scratch/$name.log" || true
  # The last line libFuzzer writes, "#<runs><tab>DONE ... corp: <inputs>/<size> ...", holds the
  # corpus it ends with.
  corpus=$(sed -nE 's/^#[0-9]+[[:space:]]+DONE .* corp: ([0-9]+)\/([0-9]+[a-zA-Z]*) .*/\1 inputs, \2/p' \
    "$scratch/$name.log")
  [ -n "$corpus" ] || { echo "fuzz_$name reported no final corpus" >&2; exit 1; }
  echo "corpus of $name: $corpus"
done
