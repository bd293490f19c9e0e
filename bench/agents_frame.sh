#!/bin/sh
# A whole frame (one fixed physics step and the crowd) with N walking agents, each a solid
# capsule with a sensing trigger: median in microseconds.
# usage: bench/agents_frame.sh [N] [BUILD_DIR]    N is 10, 100 or 500 (default 500)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
agents=${1:-500}
bench=${2:-$root/build/release}/bench/bench_physics
[ -x "$bench" ] || { echo "agents_frame.sh: $bench is not built" >&2; exit 1; }
"$bench" --benchmark_filter="BM_FrameWithAgents/$agents\$" --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { printf "%.1f\n", $3 }'
