#!/bin/sh
# Median µs of a headless frame with 0, 100, 300 and 1000 living monsters, and µs per monster,
# for one or more builds run in turn (ROUNDS rounds of REPS repetitions each, pinned to CORES),
# so two builds compared meet the same load. Prints the lowest and the median of the runs.
# usage: CORES=8,9 ROUNDS=2 REPS=4 bench/monsters_frame.sh [BUILD_DIR ...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || set -- "$root/build/release"
cores=${CORES:-all}
rounds=${ROUNDS:-2}
reps=${REPS:-4}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for dir in "$@"; do [ -x "$dir/bench/bench_game" ] || { echo "monsters_frame.sh: $dir/bench/bench_game is not built" >&2; exit 1; }; done
round=0
while [ "$round" -lt "$rounds" ]; do
  for dir in "$@"; do
    pin=""; [ "$cores" = all ] || pin="taskset -c $cores"
    # shellcheck disable=SC2086
    $pin "$dir/bench/bench_game" --benchmark_filter='FrameWithMonsters/(0|100|300|1000)/' --benchmark_min_time=0.5 \
        --benchmark_repetitions="$reps" --benchmark_format=csv 2>/dev/null |
      awk -F, -v dir="$dir" '/FrameWithMonsters/ && !/_mean|_median|_stddev|_cv/ { split($1, a, "/"); print dir, a[2], $11 }' >> "$out"
  done
  round=$((round + 1))
done
python3 - "$out" <<'PY'
import collections, sys
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    build, monsters, median = line.rsplit(None, 2)
    runs[(build, int(monsters))].append(float(median))
for (build, monsters), values in sorted(runs.items()):
    values.sort()
    low, mid = values[0], values[len(values) // 2]
    per = "" if monsters == 0 else ", %.1f µs per monster (lowest)" % (low / monsters)
    print("%s  %4d monsters: lowest %.0f µs, median %.0f µs%s" % (build, monsters, low, mid, per))
PY
