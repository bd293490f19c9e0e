#!/usr/bin/env bash
# one_copy.sh GAME SAVE_TOOL CASE -- one copy of the game per data folder.
#   second_copy  while a first copy plays (its script is a pipe the test feeds), a second one on
#                the same folder says so in one line naming the first's process and exits 3,
#                leaving the first's unfinished save file alone; the first plays on and saves
#   window       the same refusal for a second copy started in a window
#   killed       a copy killed outright leaves nothing that stops the next launch, which then
#                clears the unfinished save files left behind
set -u
game=$1 tool=$2 case=$3
work=$(mktemp -d)
data=$work/data
saves=$data/BinarySaveData
first=
cleanup() {
  exec 3>&- 2>/dev/null
  [ -n "$first" ] && kill "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "one_copy $case: $*" >&2
  for f in "$work"/*.err; do [ -f "$f" ] && { echo "--- $f" >&2; head -c 2000 "$f" >&2; }; done
  exit 1
}

# The first copy: plays headless from a pipe, so it waits for each line the test sends.
start_first() {
  mkfifo "$work/feed"
  "$game" --headless --data-dir "$data" --script "$work/feed" >"$work/first.out" 2>"$work/first.err" &
  first=$!
  exec 3>"$work/feed"
  printf 'click Play\nwait until started == true 10\n' >&3
  # The lock is taken before the world is built; the file names the holder once it is held.
  for _ in $(seq 100); do
    [ "$(cat "$saves/quorrin.lock" 2>/dev/null)" = "$first" ] && return
    sleep 0.1
  done
  fail "the first copy never took the data folder"
}

# second RUNNER...: a second copy on the same folder must be refused at once.
expect_refused() {
  timeout 30 "$@" --data-dir "$data" >"$work/second.out" 2>"$work/second.err"
  local rc=$?
  # In a window the game's own code is the one that counts: xvfb-run may add a failure of its own
  # tidying up after the game has ended.
  if [ -f "$work/game.rc" ]; then rc=$(cat "$work/game.rc"); fi
  [ "$rc" -eq 3 ] || fail "the second copy ended with $rc, not 3"
  local said
  said=$(grep -v '^\[dev\]' "$work/second.err")
  [ "$said" = "quorrin: Quorrin is already running with this data folder (process $first)" ] ||
    fail "the second copy said: $said"
}

# A save file in flight looks like this; only the folder's holder may clear it.
leftover=".quorrin.dat.partial-AbC123"

case $case in
  second_copy)
    start_first
    echo torn >"$saves/$leftover"
    expect_refused "$game" --headless --seconds 1
    expect_refused "$game" --headless --script /dev/null
    [ -f "$saves/$leftover" ] || fail "the second copy removed the first one's save in flight"
    rm "$saves/$leftover"
    printf 'give Bone 100\nwait 1\nexpect inventory.Bone == 100\n' >&3
    exec 3>&-
    wait "$first" || fail "the first copy did not play on: exit $?"
    first=
    "$tool" dump "$saves/quorrin.dat" | grep -q '"resourceName": *"Bone"' || fail "the first copy's Bone was not saved"
    ;;
  window)
    start_first
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    # A script in a window is watched from a terminal, so the line comes without the message box
    # a player who started the game from the launcher gets.
    printf '#!/bin/sh\n"$@"\necho $? >"%s/game.rc"\n' "$work" >"$work/keep_rc"
    chmod +x "$work/keep_rc"
    expect_refused xvfb-run -a -s "-screen 0 1280x720x24" "$work/keep_rc" "$game" --script /dev/null
    ;;
  killed)
    start_first
    kill -9 "$first"
    wait "$first" 2>/dev/null
    first=
    echo torn >"$saves/$leftover"
    printf 'click Play\nwait until started == true 10\n' >"$work/play.txt"
    timeout 60 "$game" --headless --dev --data-dir "$data" --script "$work/play.txt" >"$work/next.out" 2>"$work/next.err" ||
      fail "the launch after a killed copy failed: exit $?"
    [ ! -e "$saves/$leftover" ] || fail "the unfinished save file of the killed copy was left"
    ;;
  *) fail "unknown case" ;;
esac
echo "one_copy $case: passed"
exit 0
