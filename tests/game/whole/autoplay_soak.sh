#!/usr/bin/env bash
# autoplay_soak.sh [--window] GAME [GAME_SECONDS]
# The game plays itself from a new game for 20 game minutes (by default). It fails on a sanitizer
# report, an error line, a stuck state or a save that does not reload to the same record; the
# game's exit code says the last three, the sanitizers' own lines the first. --window plays in a
# window on a virtual screen, at real speed, instead of headless.
set -u
window=0
[ "${1:-}" = "--window" ] && { window=1; shift; }
game=$1 seconds=${2:-1200}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [ "$window" = 1 ]; then
  # As for the windowed scripts: the GL driver's allocations at exit are not the game's.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --autoplay --seconds "$seconds" --seed 7 --data-dir "$data" \
    >"$data/out.txt" 2>"$data/err.txt"
else
  "$game" --headless --autoplay --seconds "$seconds" --seed 7 --data-dir "$data" >"$data/out.txt" 2>"$data/err.txt"
fi
rc=$?
summary=$(tail -1 "$data/out.txt")
if grep -qE "ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:" "$data/err.txt"; then
  echo "a sanitizer spoke:" >&2
  grep -v '^\[dev\]' "$data/err.txt" | head -60 >&2
  exit 1
fi
if [ "$rc" -ne 0 ]; then
  echo "the autoplay ended with $rc: $summary" >&2
  grep -v '^\[dev\]' "$data/err.txt" | head -20 >&2
  exit 1
fi
echo "$summary" | grep -q '"reload":{"equal":true}' || { echo "no reload check in: $summary" >&2; exit 1; }
echo "$summary" | grep -q '"worstFrames":\[{"gameSeconds"' || { echo "no frames measured in: $summary" >&2; exit 1; }
grep -c '^autoplay: minute' "$data/out.txt" | grep -qx "$((seconds / 60))" ||
  { echo "not a line every game minute: $(grep -c '^autoplay: minute' "$data/out.txt")" >&2; exit 1; }
echo "$summary"
exit 0
