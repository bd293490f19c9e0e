#!/bin/sh
# Launch to the first frame, headless (engine prepared, world built, launch load run), with the
# data folder's caches in place: median in milliseconds. FIRST as the first argument times the
# very first launch, with nothing cached.
# usage: bench/launch.sh [FIRST] [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  FIRST) filter=FirstLaunchToFirstFrame; shift ;;
  *) filter=LaunchToFirstFrame ;;
esac
bench=${1:-$root/build/release}/bench/bench_launch
[ -x "$bench" ] || { echo "launch.sh: $bench is not built" >&2; exit 1; }
"$bench" --benchmark_filter="^$filter\$" --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { printf "%.1f\n", $3 }'
