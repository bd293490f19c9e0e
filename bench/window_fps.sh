#!/bin/sh
# Frame times of the real game in a window, scene by scene, under a virtual X server, uncapped.
# Each scene is a script in bench/window_scenes/ that brings the game to the scene and reads the
# frames shown over a few seconds (`print frames`, twice); a `# size WxH` line sets the window.
# Every scene runs RUNS times (default 3); for each it prints fps and the 99th percentile frame
# time (ms) as min/median/max over the runs, the worst single frame of all the runs, and the
# game's processor time per frame over all its threads (the X server's not counted), which moves
# less than fps when other programs share the cores. Every run starts from a fresh data folder
# holding only the caches a first launch leaves (the music, the walking map), as a player's
# second launch does: a first launch's music synthesis would otherwise share the measured frames.
# usage: bench/window_fps.sh CORES [BUILD_DIR] [SCENE ...]
#   CORES     all, or the cores to pin the game and its X server to together (taskset -c), e.g. 6,7
#   SCENE     a script's name without .txt (default: every script in bench/window_scenes)
#   QUALITY=low|medium|high in the environment fixes the quality (default: the one the game picks)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: bench/window_fps.sh CORES [BUILD_DIR] [SCENE ...]" >&2; exit 1; }
cores=$1
shift
build=$root/build/release
if [ $# -ge 1 ] && [ -d "$1" ]; then build=$1; shift; fi
game=$build/bin/quorrin
[ -x "$game" ] || { echo "window_fps.sh: $game is not built" >&2; exit 1; }
case "$cores" in
  all) pin="" ;;
  *[!0-9,-]*|"") echo "window_fps.sh: CORES is 'all' or a core list such as 6,7" >&2; exit 1 ;;
  *) pin="taskset -c $cores" ;;
esac
quality=${QUALITY:-auto}
runs=${RUNS:-3}
scenes_dir=$root/bench/window_scenes
[ $# -ge 1 ] || set -- $(ls "$scenes_dir" | sed -n 's/\.txt$//p')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One launch fills the caches that every run then starts from.
printf 'wait 8\nprint state\n' > "$work/warm.txt"
# shellcheck disable=SC2086
SDL_AUDIODRIVER=dummy $pin xvfb-run -a -s "-screen 0 1280x720x24" "$game" --script "$work/warm.txt" \
    --data-dir "$work/warm" >/dev/null 2>"$work/log" || { echo "window_fps.sh: the warming launch failed" >&2; exit 1; }
printf '%-14s %-16s %-18s %-9s %s\n' scene "fps min/med/max" "p99 ms min/med/max" "worst ms" "cpu ms/frame (median)"
for scene in "$@"; do
  script=$scenes_dir/$scene.txt
  [ -f "$script" ] || { echo "window_fps.sh: no scene $scene" >&2; exit 1; }
  size=$(sed -n 's/^# size \([0-9]*x[0-9]*\)$/\1/p' "$script")
  size=${size:-1280x720}
  : > "$work/$scene.runs"
  run=1
  while [ "$run" -le "$runs" ]; do
    data=$work/data-$scene-$run
    mkdir -p "$data"
    for kept in SoundCache cache; do if [ -d "$work/warm/$kept" ]; then cp -r "$work/warm/$kept" "$data/"; fi; done
    case "$quality" in
      auto) ;;
      low|medium|high) printf '{"quality": "%s"}\n' "$quality" > "$data/settings.json" ;;
      *) echo "window_fps.sh: QUALITY must be low, medium or high" >&2; exit 1 ;;
    esac
    # shellcheck disable=SC2086
    # A run whose script fails is told and left out; the scene's line counts the runs that played.
    if SDL_AUDIODRIVER=dummy $pin xvfb-run -a -s "-screen 0 ${size}x24" "$game" --size "$size" --script "$script" \
        --uncapped --data-dir "$data" >"$work/out" 2>"$work/log"; then
      grep '"frames"' "$work/out" | tail -n 1 >> "$work/$scene.runs"
    else
      echo "window_fps.sh: scene $scene, run $run failed: $(grep -v '^\[dev\]' "$work/log" | tail -n 1)" >&2
    fi
    run=$((run + 1))
  done
  python3 - "$scene" "$work/$scene.runs" <<'PY'
import json, sys
runs = [json.loads(line) for line in open(sys.argv[2])]
if not runs:
    print("%-14s no run played" % sys.argv[1])
    sys.exit(0)
fps = sorted(r["fps"] for r in runs)
p99 = sorted(r["p99Ms"] for r in runs)
mid = lambda v: v[len(v) // 2]
cpu = sorted(r.get("cpuMs", 0) for r in runs)
print("%-14s %-16s %-18s %-9.1f %-5.1f %d runs" % (sys.argv[1], "%.0f/%.0f/%.0f" % (fps[0], mid(fps), fps[-1]),
      "%.1f/%.1f/%.1f" % (p99[0], mid(p99), p99[-1]), max(r["worstMs"] for r in runs), mid(cpu), len(runs)))
PY
done
