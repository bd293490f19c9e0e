#!/bin/sh
# One frame of the idle world ten seconds after Play, headless: median in microseconds.
# usage: bench/world_frame.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/release}/bench/bench_world
[ -x "$bench" ] || { echo "world_frame.sh: $bench is not built" >&2; exit 1; }
"$bench" --benchmark_filter=WorldFrameAfterPlay --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { printf "%.1f\n", $3 }'
