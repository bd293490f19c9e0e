#!/usr/bin/env bash
# campaign_first_three.sh GAME SCRIPTS
# A new game plays the first three quests of the campaign (campaign_first_three.txt); each
# collection must pay exactly its reward (the gold printed just before and just after it), and
# the next run (a restart) must find the gold, the buildings and the campaign where they were
# (campaign_restart.txt). Prints the game seconds the three quests took.
set -u
game=$1 scripts=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data" || exit 1
fail() {
  echo "$1" >&2
  [ -f err.txt ] && grep -v '^\[dev\]' err.txt | tail -5 >&2
  exit 1
}
"$game" --headless --seed 1 --data-dir "$data" --script "$scripts/campaign_first_three.txt" >play.txt 2>err.txt ||
  fail "the run of the first three quests failed:"
gold=($(grep -o '"gold":[0-9]*' play.txt | cut -d: -f2))
[ "${#gold[@]}" -eq 6 ] || fail "expected six printed states, found ${#gold[@]}"
rewards=(30 25 40)
for i in 0 1 2; do
  before=${gold[$((2 * i))]} after=${gold[$((2 * i + 1))]}
  [ $((after - before)) -eq "${rewards[$i]}" ] ||
    fail "quest $((i + 1)) paid $((after - before)) gold ($before -> $after), not ${rewards[$i]}"
done
echo "the first three quests took $(grep -o '"time":[0-9.]*' play.txt | tail -1 | cut -d: -f2) game seconds"
"$game" --headless --seed 2 --data-dir "$data" --script "$scripts/campaign_restart.txt" >restart.txt 2>err.txt ||
  fail "the run after the restart failed:"
saved=$(grep -o '"gold":[0-9]*' restart.txt | head -1 | cut -d: -f2)
[ "$saved" = "${gold[5]}" ] || fail "the restart found $saved gold, not the ${gold[5]} the first run ended with"
exit 0
