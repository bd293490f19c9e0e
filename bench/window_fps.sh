#!/bin/sh
# Frames per second of the real game in a 1280x720 window ten seconds after Play, uncapped,
# under a virtual X server: the `fps` the game reports in its state. Prints one number.
# usage: bench/window_fps.sh [all|2] [QUALITY] [BUILD_DIR]
#   all      every core of the machine (default)
#   2        the game and the X server pinned to cores 0 and 1 (taskset -c 0,1)
#   QUALITY  low, medium or high (default: the one the game chooses for the machine)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cores=${1:-all}
quality=${2:-auto}
build=${3:-$root/build/release}
game=$build/bin/quorrin
[ -x "$game" ] || { echo "window_fps.sh: $game is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case "$quality" in
  auto) ;;
  low|medium|high) printf '{"quality": "%s"}\n' "$quality" > "$work/settings.json" ;;
  *) echo "window_fps.sh: quality must be low, medium or high" >&2; exit 1 ;;
esac
printf 'click Play\nwait 10\nprint state\n' > "$work/fps.txt"
set -- xvfb-run -a -s "-screen 0 1280x720x24" "$game" --script "$work/fps.txt" --uncapped --data-dir "$work"
case "$cores" in
  all) ;;
  2) set -- taskset -c 0,1 "$@" ;;
  *) echo "window_fps.sh: cores must be 'all' or '2'" >&2; exit 1 ;;
esac
SDL_AUDIODRIVER=dummy "$@" >"$work/state.json" 2>"$work/log" || { cat "$work/log" >&2; exit 1; }
python3 -c 'import json, sys; print(json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])["fps"])' "$work/state.json"
