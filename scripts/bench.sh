#!/usr/bin/env bash
# Runs every benchmark from the given build folder (one the release preset configured) and
# prints the medians with their budgets: ballwise-bench, then the start-up comparison.
# Extra arguments go to ballwise-bench, e.g. --benchmark_filter=SingleDraw.
# BALLWISE_BENCH_REPETITIONS (default 5) and BALLWISE_STARTUP_RUNS (default 20) set the counts.
set -euo pipefail
build=${1:-build/release}
bench="$build/bench"
repetitions=${BALLWISE_BENCH_REPETITIONS:-5}
runs=${BALLWISE_STARTUP_RUNS:-20}

if [ ! -x "$bench/ballwise-bench" ]; then
  echo "no $bench/ballwise-bench: configure with the release preset (BALLWISE_BUILD_BENCH=ON)" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "Machine: $(nproc) cores (nproc), $(uname -m), $(date -u +%Y-%m-%dT%H:%MZ)"
echo
# The window benchmarks draw on Qt's offscreen platform: the figures are for drawing and event
# handling, not for a display server.
# What it says on its error stream is the run's context (CPU, caches, load, how the library was
# built), less two notes of Qt's that the offscreen platform always gives.
status=0
QT_QPA_PLATFORM=offscreen "$bench/ballwise-bench" \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/bench.csv" --benchmark_out_format=csv "${@:2}" \
  >/dev/null 2>"$out/context" || status=$?
grep -v -e "does not support setting window masks" -e "XDG_RUNTIME_DIR not set" "$out/context" || true
[ "$status" -eq 0 ] || exit "$status"

awk -v repetitions="$repetitions" '
  # Times in the CSV come in each benchmark own unit; budgets compare nanoseconds.
  function ns(t, unit) {
    return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t
  }
  function shown(t) {
    return t >= 1e6 ? sprintf("%.2f ms", t / 1e6) : t >= 1e3 ? sprintf("%.1f us", t / 1e3) \
                                                                : sprintf("%.0f ns", t)
  }
  function verdict(ok) { return ok ? "yes" : "NO" }
  /^"/ {
    split($0, f, ",")
    name = f[1]; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    sub(/_median$/, "", name)
    real[name] = ns(f[3], f[5]); cpu[name] = ns(f[4], f[5])
    order[++count] = name
    next
  }
  END {
    printf "\nMedians of %d repetitions\n", repetitions
    printf "%-36s %12s %12s\n", "benchmark", "wall", "CPU"
    for (i = 1; i <= count; ++i)
      printf "%-36s %12s %12s\n", order[i], shown(real[order[i]]), shown(cpu[order[i]])

    printf "\nBudgets\n"
    if (("BM_SingleDraw/skewed" in real) && ("BM_SingleDraw/full_pool" in real)) {
      r = real["BM_SingleDraw/skewed"] / real["BM_SingleDraw/full_pool"]
      printf "%-52s %6.2fx  within: %s\n", "BM_SingleDraw/skewed / full_pool, at most 1.50x", r, \
             verdict(r <= 1.5)
    }
    split("BM_DrawChart BM_ChartClick", frame, " ")
    for (i = 1; i <= 2; ++i) {
      b = frame[i]
      if (b in real)
        printf "%-52s %8s  within: %s\n", b " under 0.8 ms (5% of a 60 Hz frame)", \
               shown(real[b]), verdict(real[b] < 0.8e6)
    }
  }
' "$out/bench.csv"

if [ ! -x "$bench/startup_ballwise" ] || [ ! -x "$bench/startup_label" ]; then
  echo
  echo "Start-up: not built (the window is off in this build)"
  exit 0
fi

# Under Xvfb the programs start as a user starts them: connected to an X server, waiting for
# their window to be mapped and painted. That is the comparison the budgets are for, against
# a window that shows text in the same look; the empty window is a second line, for reference.
# The offscreen figures follow for what our own start-up work weighs without a display server.
startup=("$bench/startup_label" "$bench/startup_ballwise" "$bench/startup_bare")
echo
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb \
    "$bench/startup_compare" --runs "$runs" --wall-budget 1.2 --memory-budget 1.2 "${startup[@]}"
else
  echo "Start-up under Xvfb: skipped, xvfb-run is not installed (scripts/install-deps.sh has it)"
fi
echo
QT_QPA_PLATFORM=offscreen "$bench/startup_compare" --runs "$runs" "${startup[@]}"
