#!/usr/bin/env bash
# Runs ballwise-bench from the given build folder (one the release preset configured).
set -euo pipefail
build=${1:-build/release}
exec "$build/bench/ballwise-bench" "${@:2}"
