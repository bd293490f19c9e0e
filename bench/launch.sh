#!/bin/sh
# Launch to the first frame, headless (content read, engine prepared, world built, launch load
# run), with the data folder's caches in place: median in milliseconds.
# usage: bench/launch.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/release}/bench/bench_world
[ -x "$bench" ] || { echo "launch.sh: $bench is not built" >&2; exit 1; }
"$bench" --benchmark_filter=LaunchToFirstFrame --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { printf "%.1f\n", $3 }'
