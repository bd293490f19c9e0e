#!/usr/bin/env bash
# autoplay_repeat.sh GAME
# Two autoplay runs with the same seed play the same game: the same minute lines (memory and
# objects aside, which belong to the process) and the same quests at the same minutes.
set -u
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for run in a b; do
  mkdir -p "$data/$run"
  "$game" --headless --autoplay --seconds 300 --seed 21 --data-dir "$data/$run" >"$data/$run.txt" 2>"$data/$run.err" ||
    { echo "run $run failed: $(tail -1 "$data/$run.txt")" >&2; exit 1; }
  grep '^autoplay: minute' "$data/$run.txt" | sed 's/, memory.*//' >"$data/$run.minutes"
  tail -1 "$data/$run.txt" | grep -o '"firstQuestMinutes":\[[^]]*\]\|"questsFinished":[0-9]*\|"deaths":[0-9]*\|"savesWritten":[0-9]*' >>"$data/$run.minutes"
done
[ "$(grep -c '^autoplay: minute' "$data/a.minutes")" -eq 5 ] || { echo "not five minute lines" >&2; cat "$data/a.minutes" >&2; exit 1; }
diff "$data/a.minutes" "$data/b.minutes" >&2 || { echo "the same seed played two different games" >&2; exit 1; }
exit 0
