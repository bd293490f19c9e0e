#!/usr/bin/env bash
# save_refused.sh GAME SAVE_TOOL CASE
# Plays the real game while the system refuses every save, and checks that the player is told
# once, that play goes on, and that the save from the run before stays exactly as it was.
#   read_only  the save folder may not be written (as root the game runs as nobody, whom the
#              folder's permissions bind)
#   full_disk  every write fails, as on a full disk (a file size limit of 0 makes the system
#              refuse the first byte; the game itself keeps the limit's signal from ending it)
set -u
game=$1 tool=$2 case=$3
data=$(mktemp -d)
trap 'chmod -R u+w "$data"; rm -rf "$data"' EXIT
chmod 755 "$data"
saves=$data/BinarySaveData
mkdir "$saves"

fail() {
  echo "save_refused $case: $*" >&2
  [ -f "$data/out.txt" ] && cat "$data/out.txt" >&2
  exit 1
}

cat >"$data/seed.json" <<'EOF'
{"gold":40,"inventory":[{"data":{"resourceName":"Stone"},"amount":3,"dataName":null}],"timeShrines":[],
 "seenTutorials":[],"ownedBuildings":[],"protectiveRadius":18.0,
 "combatStats":{"healthLevel":1,"damageLevel":1,"castRateLevel":1,"critChanceLevel":1},"camels":[],
 "muteMusic":false,"friends":[],"questStats":{"stats":{"enemiesKilled":[]},"dataName":null},
 "activeQuests":[],"finishedQuests":[],"bossLevel":0,"dataName":"quorrin"}
EOF
"$tool" write "$data/seed.json" "$saves/quorrin.dat" || fail "cannot write the seed save"
cp "$saves/quorrin.dat" "$data/before.dat"

case $case in
  read_only) reason="Permission denied" ;;
  full_disk) reason="File too large" ;;
  *) fail "unknown case" ;;
esac
told="Your progress could not be saved: $reason"

cat >"$data/play.txt" <<EOF
expect gold == 40
click Play
wait 2
click settings
wait 0.5
click Music
wait 0.5
expect texts contains "$told"
click OK
wait 0.6
click Music
wait 0.5
print state
click Close
wait 0.5
expect started == true
expect inventory.Stone == 3
EOF

run=("$game" --headless --data-dir "$data" --script "$data/play.txt")
case $case in
  read_only)
    if [ "$(id -u)" -eq 0 ]; then
      run=(setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}")
      chmod 644 "$data/play.txt"
    else
      chmod a-w "$saves"
    fi
    ;;
  full_disk) run=(bash -c 'ulimit -f 0; exec "$@"' limit "${run[@]}") ;;
esac
# Through a pipe: a file size limit would refuse the game's output to a file as well.
"${run[@]}" 2>&1 | cat >"$data/out.txt"
rc=${PIPESTATUS[0]}
[ "$rc" -eq 0 ] || fail "the game did not play on: exit $rc"

grep '^{' "$data/out.txt" | grep -qF "$told" && fail "the same failure was told twice"
grep -q "could not be saved: .*$reason" "$data/out.txt" || fail "the log does not say why"
cmp -s "$saves/quorrin.dat" "$data/before.dat" || fail "the save from the run before was changed"
left=$(ls -A "$saves" | grep -vx -e quorrin.dat -e quorrin.lock)
[ -z "$left" ] || fail "files were left beside the save: $left"
echo "save_refused $case: told once, played on, the old save untouched"
