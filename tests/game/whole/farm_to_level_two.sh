#!/usr/bin/env bash
# farm_to_level_two.sh GAME SAVE_TOOL SCRIPTS DATA [--window]
# One run gathers in the desert and builds the cactus farm up to its second level; the next run
# (a restart) finds it there and gathers on; the save tool's dump of the file says level 2; with
# --window a third run in a window takes a picture of the farm (farm.png, kept in
# $QUORRIN_SCREENSHOT_DIR when that is set).
# The player is a seasoned one: the new game's record (DATA/start_record.json) with the warning
# about monsters already read and a health that outlasts their bites, so the monsters of the
# desert can chase the gatherer without ending the run.
set -u
game=$1 tool=$2 scripts=$3 authored=$4 window=${5:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data" || exit 1
fail() {
  echo "$1" >&2
  [ -f err.txt ] && cat err.txt >&2
  exit 1
}
mkdir -p "$data/BinarySaveData"
sed -e 's/"seenTutorials": \[\]/"seenTutorials": ["carefulMummies"]/' -e 's/"healthLevel": 1,/"healthLevel": 300,/' \
  "$authored/start_record.json" >seasoned.json
grep -q carefulMummies seasoned.json && grep -q '"healthLevel": 300' seasoned.json || fail "the seasoned record was not made"
"$tool" write seasoned.json "$data/BinarySaveData/quorrin.dat" 2>err.txt || fail "the seasoned save was not written:"
"$game" --headless --seed 11 --data-dir "$data" --script "$scripts/farm_build.txt" >build.txt 2>err.txt ||
  fail "the building run failed:"
grep -q '"cactusFarm":2' build.txt || fail "the building run did not end with the farm at level 2: $(tail -1 build.txt)"
"$game" --headless --seed 12 --data-dir "$data" --script "$scripts/farm_restart.txt" >restart.txt 2>err.txt ||
  fail "the run after the restart failed:"
"$tool" dump "$data/BinarySaveData/quorrin.dat" >dump.txt 2>err.txt || fail "the save tool could not read the save:"
tr -d ' \n' <dump.txt | grep -q '"buildingId":"cactusFarm","level":2' ||
  fail "the dump does not hold the farm at level 2: $(tr -d '\n' <dump.txt | grep -o '"ownedBuildings"[^]]*]')"
if [ "$window" = --window ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" --script "$scripts/farm_picture.txt" \
    >picture.txt 2>err.txt || fail "the picture run failed:"
  [ -f farm.png ] && [ "$(stat -c %s farm.png)" -gt 10000 ] || fail "the picture run left no picture of the farm"
  [ -n "${QUORRIN_SCREENSHOT_DIR:-}" ] && cp farm.png "$QUORRIN_SCREENSHOT_DIR/farm.png"
fi
exit 0
