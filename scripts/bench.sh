#!/usr/bin/env bash
# Runs every benchmark from the given build folder (one the release preset configured) and
# prints the medians with their budgets: ballwise-bench, the draws against the reference draw
# in interleaved repetitions, the start-up comparison, then the wheels against the records.
# Every budget line ends in "within: yes" or "within: NO", and all of them are gathered again
# at the end.
# Extra arguments go to ballwise-bench, e.g. --benchmark_filter=SingleDraw.
# BALLWISE_BENCH_REPETITIONS (default 5), BALLWISE_PAIR_REPETITIONS (default 15) and
# BALLWISE_STARTUP_RUNS (default 20) set the counts.
set -euo pipefail
build=${1:-build/release}
bench="$build/bench"
repetitions=${BALLWISE_BENCH_REPETITIONS:-5}
pairs=${BALLWISE_PAIR_REPETITIONS:-15}
runs=${BALLWISE_STARTUP_RUNS:-20}

if [ ! -x "$bench/ballwise-bench" ]; then
  echo "no $bench/ballwise-bench: make bench builds it (the benchmarks target)" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
touch "$out/budgets"

echo "Machine: $(nproc) cores (nproc), $(uname -m), $(date -u +%Y-%m-%dT%H:%MZ)"
echo
# The window benchmarks draw on Qt's offscreen platform: the figures are for drawing and event
# handling, not for a display server.
# What it says on its error stream is the run's context (CPU, caches, load, how the library was
# built), less two notes of Qt's that the offscreen platform always gives.
run_bench() {
  local csv=$1
  shift
  local status=0
  QT_QPA_PLATFORM=offscreen "$bench/ballwise-bench" --benchmark_report_aggregates_only=true \
    --benchmark_out="$csv" --benchmark_out_format=csv "$@" >/dev/null 2>"$out/context" ||
    status=$?
  return "$status"
}
status=0
run_bench "$out/bench.csv" --benchmark_repetitions="$repetitions" "${@:2}" || status=$?
grep -v -e "does not support setting window masks" -e "XDG_RUNTIME_DIR not set" "$out/context" || true
[ "$status" -eq 0 ] || exit "$status"

# The draw and the reference draw share the shuffle that costs nearly all of both, so their
# ratio shows a slower draw only if the two run under the same load: the repetitions of both
# draws and both weightings are interleaved in random order, many of them short.
# The check of played lines with the CPU's popcount and with the one for any x86-64 are paired
# the same way.
run_bench "$out/pair.csv" \
  --benchmark_filter='^BM_(SingleDraw|ReferenceDraw)/(full_pool|skewed)$|^BM_CheckLines/(cpu|anywhere)$' \
  --benchmark_enable_random_interleaving=true --benchmark_repetitions="$pairs" \
  --benchmark_min_time=0.1

awk -v repetitions="$repetitions" -v pairs="$pairs" -v budgets="$out/budgets" '
  # Times in the CSV come in each benchmark own unit; budgets compare nanoseconds.
  function ns(t, unit) {
    return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t
  }
  function shown(t) {
    return t >= 1e6 ? sprintf("%.2f ms", t / 1e6) : t >= 1e3 ? sprintf("%.1f us", t / 1e3) \
                                                                : sprintf("%.0f ns", t)
  }
  function budget(what, figure, ok) {
    line = sprintf("%-70s %9s  within: %s", what, figure, ok ? "yes" : "NO")
    print line
    print line >> budgets
  }
  # One draw against another, both from the interleaved run.
  function ratio(a, b, most,    what) {
    what = sprintf("%s / %s, at most %.2fx", a, b, most)
    if ((a in pair) && (b in pair))
      budget(what, sprintf("%.2fx", pair[a] / pair[b]), pair[a] / pair[b] <= most)
    else
      budget(what, "-", 0)
  }
  FNR == 1 { file++ }
  /^"/ {
    split($0, f, ",")
    name = f[1]; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    sub(/_median$/, "", name)
    if (file == 2) { pair[name] = ns(f[3], f[5]); next }
    real[name] = ns(f[3], f[5]); cpu[name] = ns(f[4], f[5])
    # The library gives bytes per CPU second; the budgets are per wall second.
    if (f[6] != "") rate[name] = f[6] * cpu[name] / real[name]
    order[++count] = name
    next
  }
  END {
    printf "\nMedians of %d repetitions\n", repetitions
    printf "%-36s %12s %12s\n", "benchmark", "wall", "CPU"
    for (i = 1; i <= count; ++i) {
      n = order[i]
      extra = (n in rate) ? sprintf("   %.0f MiB/s", rate[n] / 1048576) : ""
      printf "%-36s %12s %12s%s\n", n, shown(real[n]), shown(cpu[n]), extra
    }

    printf "\nBudgets (the draws and the checks from %d interleaved repetitions)\n", pairs
    ratio("BM_SingleDraw/full_pool", "BM_ReferenceDraw/full_pool", 1.1)
    ratio("BM_SingleDraw/skewed", "BM_ReferenceDraw/skewed", 0.5)
    ratio("BM_SingleDraw/skewed", "BM_SingleDraw/full_pool", 1.5)
    ratio("BM_CheckLines/cpu", "BM_CheckLines/anywhere", 0.6)
    split("BM_DrawChart BM_ChartClick", frame, " ")
    for (i = 1; i <= 2; ++i) {
      b = frame[i]
      if (b in real)
        budget(b " under 0.8 ms (5% of a 60 Hz frame)", shown(real[b]), real[b] < 0.8e6)
    }
    if ("BM_ReadDrawHistory" in rate) {
      mib = rate["BM_ReadDrawHistory"] / 1048576
      budget("BM_ReadDrawHistory, 10 MiB from memory, at least 100 MiB/s", \
             sprintf("%.0f MiB/s", mib), mib >= 100)
    }
    if ("BM_WeighHistory/100000" in real)
      budget("BM_WeighHistory/100000, the weights of 100,000 draws, under 5 ms", \
             shown(real["BM_WeighHistory/100000"]), real["BM_WeighHistory/100000"] < 5e6)
    split("hot overdue", modes, " ")
    for (i = 1; i <= 2; ++i) {
      b = "BM_Backtest/" modes[i]
      if (b in real)
        budget(b ", 1,000 tested draws, 7 from 52, under 1 s", shown(real[b]), real[b] < 1e9)
    }
    if ("BM_CheckLines/cpu" in real)
      budget("BM_CheckLines/cpu, 200 lines against 10,000 draws, under 50 ms", \
             shown(real["BM_CheckLines/cpu"]), real["BM_CheckLines/cpu"] < 50e6)
  }
' "$out/bench.csv" "$out/pair.csv"

# Opening the past-draws dialog on the largest history accepted, 16,777,216 bytes: from the
# file dialog's answer to the first paint of the dialog's chart, under 0.3 s, the median of
# five runs of the real program under Xvfb.
past_draws_line() {
  local tool="$build/tests/ui/past-draws-screen"
  local what="past-draws dialog on 16,777,216 bytes, answer to chart paint, under 0.3 s"
  if [ ! -x "$tool" ] || ! command -v xvfb-run >/dev/null 2>&1; then
    printf "%-70s %9s  within: %s\n" "$what" "-" "NO (not measured: no window or no xvfb-run)"
    return
  fi
  "$tool" write 16777216 "$out/history.csv"
  local times=()
  for _ in 1 2 3 4 5; do
    times+=("$(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb \
      "$tool" time "$out/history.csv" 2>/dev/null | awk '/ms from/ { print $1 }')")
  done
  printf "%s\n" "${times[@]}" | sort -n | awk -v what="$what" '
    { t[NR] = $1 }
    END {
      if (NR < 5 || t[3] == "") { printf "%-70s %9s  within: NO (no figure)\n", what, "-"; exit }
      printf "%-70s %9s  within: %s\n", what, sprintf("%.0f ms", t[3]), t[3] < 300 ? "yes" : "NO"
    }'
}
past_draws_line | tee -a "$out/budgets"

if [ ! -x "$bench/startup_ballwise" ] || [ ! -x "$bench/startup_label" ]; then
  echo
  echo "Start-up: not built (the window is off in this build)"
else
  # Under Xvfb the programs start as a user starts them: connected to an X server, waiting for
  # their window to be mapped and painted. That is the comparison the budgets are for, against
  # a window that shows text in the same look; the empty window is a second line, for
  # reference. The offscreen figures follow for what our own start-up work weighs without a
  # display server.
  startup=("$bench/startup_label" "$bench/startup_ballwise" "$bench/startup_bare")
  echo
  if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb \
      "$bench/startup_compare" --runs "$runs" --wall-budget 1.2 --memory-budget 1.2 \
      "${startup[@]}" | tee "$out/startup"
    grep "within:" "$out/startup" >>"$out/budgets" || true
  else
    echo "Start-up under Xvfb: skipped, xvfb-run is not installed (scripts/install-deps.sh has it)"
    printf "%-70s %9s  within: %s\n" "start-up against startup_label under Xvfb" "-" \
      "NO (not measured: no xvfb-run)" | tee -a "$out/budgets"
  fi
  echo
  QT_QPA_PLATFORM=offscreen "$bench/startup_compare" --runs "$runs" "${startup[@]}"
fi

# The wheels against the best published sizes: the search by itself, at its default effort,
# on every case of up to 20 numbers in lines of 5..7 with 2..4 to match.
echo
echo "Wheels against the records (bench/wheel-records.tsv)"
if [ -x "$bench/wheel-records" ]; then
  "$bench/wheel-records" "$(dirname "$0")/../bench/wheel-records.tsv" --max-v 20 | tee "$out/wheels"
  grep "within:" "$out/wheels" >>"$out/budgets" || true
else
  printf "%-70s %9s  within: %s\n" "wheels against the records" "-" "NO (not built)" |
    tee -a "$out/budgets"
fi

echo
echo "All budgets"
cat "$out/budgets"
