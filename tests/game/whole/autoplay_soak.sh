#!/usr/bin/env bash
# autoplay_soak.sh GAME [GAME_SECONDS]
# The game plays itself from a new game for 20 game minutes (by default). It fails on a sanitizer
# report, an error line, a stuck state or a save that does not reload to the same record; the
# game's exit code says the last three, the sanitizers' own lines the first.
set -u
game=$1 seconds=${2:-1200}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --autoplay --seconds "$seconds" --seed 7 --data-dir "$data" >"$data/out.txt" 2>"$data/err.txt"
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
grep -c '^autoplay: minute' "$data/out.txt" | grep -qx "$((seconds / 60))" ||
  { echo "not a line every game minute: $(grep -c '^autoplay: minute' "$data/out.txt")" >&2; exit 1; }
echo "$summary"
exit 0
