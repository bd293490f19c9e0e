#!/bin/sh
# Frames per second of the real game in a 1280x720 window, ten seconds after Play, uncapped,
# under a virtual X server. Prints one number.
# usage: bench/window_fps.sh [all|2] [QUALITY] [BUILD_DIR]
#   all  every core of the machine (default)
#   2    the game and the X server pinned to cores 0 and 1 (taskset -c 0,1)
#   QUALITY  low, medium or high (default: chosen automatically)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cores=${1:-all}
quality=${2:-auto}
build=${3:-$root/build/release}
bench=$build/bench/bench_window_fps
[ -x "$bench" ] || { echo "window_fps.sh: $bench is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "$quality" = auto ] || printf '{"quality": "%s"}\n' "$quality" > "$work/settings.json"
set -- xvfb-run -a -s "-screen 0 1280x720x24" "$bench" --seconds 10 --data-dir "$work"
case "$cores" in
  all) ;;
  2) set -- taskset -c 0,1 "$@" ;;
  *) echo "window_fps.sh: cores must be 'all' or '2'" >&2; exit 1 ;;
esac
SDL_AUDIODRIVER=dummy "$@" 2>"$work/log" | tail -n 1 || { cat "$work/log" >&2; exit 1; }
