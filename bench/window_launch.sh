#!/bin/sh
# Launch to the first frame shown in a 1280x720 window (the game's own reading from the start of
# main to the first picture on screen, `firstFrameMs` in its state), and the process's peak
# memory, under a virtual X server. Prints the median and the range of RUNS launches (default 5)
# with the data folder's caches in place (warm) and with an empty data folder (empty).
# usage: bench/window_launch.sh CORES [BUILD_DIR]    CORES: all, or cores to pin to, e.g. 6,7
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: bench/window_launch.sh CORES [BUILD_DIR]" >&2; exit 1; }
case "$1" in
  all) pin="" ;;
  *[!0-9,-]*|"") echo "window_launch.sh: CORES is 'all' or a core list such as 6,7" >&2; exit 1 ;;
  *) pin="taskset -c $1" ;;
esac
game=${2:-$root/build/release}/bin/quorrin
[ -x "$game" ] || { echo "window_launch.sh: $game is not built" >&2; exit 1; }
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'print state\n' > "$work/launch.txt"
printf 'wait 10\nprint state\n' > "$work/title.txt"
launch() {  # DATA_DIR SCRIPT: one launch; appends "firstFrameMs peakKB" to $work/figures
  # shellcheck disable=SC2086
  SDL_AUDIODRIVER=dummy $pin xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f '%M' -o "$work/peak" \
      "$game" --script "$2" --data-dir "$1" >"$work/out" 2>"$work/log" || { cat "$work/log" "$1"/crash-*.txt >&2; exit 1; }
  python3 -c 'import json, sys; print(json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])["firstFrameMs"], open(sys.argv[2]).read().split()[-1])' \
      "$work/out" "$work/peak" >> "$work/figures"
}
summary() {  # LABEL
  python3 - "$1" "$work/figures" <<'PY'
import sys
rows = [line.split() for line in open(sys.argv[2])]
ms = sorted(float(r[0]) for r in rows)
mb = sorted(int(r[1]) / 1024 for r in rows)
print("%-6s first frame %.0f ms (%.0f-%.0f), peak memory %.0f MB (%.0f-%.0f)" %
      (sys.argv[1], ms[len(ms) // 2], ms[0], ms[-1], mb[len(mb) // 2], mb[0], mb[-1]))
PY
}
: > "$work/figures"
i=0
while [ "$i" -lt "$runs" ]; do rm -rf "$work/empty"; launch "$work/empty" "$work/launch.txt"; i=$((i + 1)); done
summary empty
: > "$work/figures"
launch "$work/warm" "$work/launch.txt"
: > "$work/figures"
i=0
while [ "$i" -lt "$runs" ]; do launch "$work/warm" "$work/launch.txt"; i=$((i + 1)); done
summary warm
# Peak memory over ten seconds of the title, its music playing (warm caches).
: > "$work/figures"
launch "$work/warm" "$work/title.txt"
summary title
