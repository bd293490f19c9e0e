#!/bin/sh
# One frame of the idle world after Play, headless: median in microseconds.
# usage: bench/world_frame.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/release}/bench/bench_game
[ -x "$bench" ] || { echo "world_frame.sh: $bench is not built" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$bench" --benchmark_filter='^WorldFrameAfterPlay/' --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
python3 -c 'import json, sys; print("%.1f" % json.load(open(sys.argv[1]))["benchmarks"][0]["median_us"])' "$out"
