#!/bin/sh
# The worst frame of each moment that loads or builds something for the first time (a window's
# first opening, a building's rise, the first fight, a boss's arrival), played in a real window
# under a virtual X server, uncapped, with the caches of a second launch in place.
# usage: bench/window_hitches.sh CORES [BUILD_DIR]
#   CORES  all, or the cores to pin the game and its X server to together (taskset -c), e.g. 6,7
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: bench/window_hitches.sh CORES [BUILD_DIR]" >&2; exit 1; }
case "$1" in
  all) pin="" ;;
  *[!0-9,-]*|"") echo "window_hitches.sh: CORES is 'all' or a core list such as 6,7" >&2; exit 1 ;;
  *) pin="taskset -c $1" ;;
esac
game=${2:-$root/build/release}/bin/quorrin
[ -x "$game" ] || { echo "window_hitches.sh: $game is not built" >&2; exit 1; }
script=$root/bench/window_hitches/hitches.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 8\nprint state\n' > "$work/warm.txt"
# shellcheck disable=SC2086
SDL_AUDIODRIVER=dummy $pin xvfb-run -a -s "-screen 0 1280x720x24" "$game" --script "$work/warm.txt" \
    --data-dir "$work/data" >/dev/null 2>"$work/log" || { echo "window_hitches.sh: the warming launch failed" >&2; exit 1; }
rm -rf "$work/data/BinarySaveData"
# shellcheck disable=SC2086
SDL_AUDIODRIVER=dummy $pin xvfb-run -a -s "-screen 0 1280x720x24" "$game" --script "$script" --uncapped \
    --data-dir "$work/data" >"$work/out" 2>"$work/log" || { grep -v '^\[dev\]' "$work/log" | tail -n 3 >&2; exit 1; }
# The n-th reading belongs to the n-th `print frames` of the script; the labelled ones are shown.
grep -n 'print frames' "$script" | sed 's/^\([0-9]*\):.*print frames *#* *\(.*\)$/\2/' > "$work/labels"
grep '"frames"' "$work/out" > "$work/readings"
python3 - "$work/labels" "$work/readings" <<'PY'
import json, sys
labels = [l.rstrip("\n") for l in open(sys.argv[1])]
readings = [json.loads(l) for l in open(sys.argv[2])]
print("%-36s %9s %9s %7s" % ("moment", "worst ms", "p99 ms", "frames"))
# The first `print frames` only starts the reading, so reading i ends at label i + 1.
for label, r in zip(labels[1:], readings):
    if label:
        print("%-36s %9.1f %9.1f %7d" % (label, r["worstMs"], r["p99Ms"], r["frames"]))
PY
