#!/usr/bin/env bash
# crash_safety.sh GAME SAVE_TOOL PROBE [STORM_KILLS] [STARTUP_KILLS] [WORLD_KILLS] [COPY_KILLS]
#
# Kills the game with SIGKILL at random moments, over and over, and checks after every kill that
# the save, the world record beside it and the kept copies on disk are whole:
# - a save storm: a script presses Play, opens the settings and toggles the music many times
#   (each toggle is a save); the kill lands anywhere in the run. The surviving file must be a
#   readable save holding every inventory line, and its music flag must be the one of the last
#   save that was complete on disk (the probe counts the renames the kernel saw), never older.
# - start-up: the game is killed while it launches; every surviving save holds every line.
# - a world storm: Moss is told to wait and to follow again many times (each tap writes the save
#   and the world record); the surviving record must read and say what the last world record
#   complete on disk said.
# - a copy storm: gold is given and the game restarted many times (each restart keeps a copy of
#   the save and its world); every other run is killed the moment a copy's temporary appears.
#   The live save holds the gold of the last save complete on disk, and every copy left reads
#   back: three at most, or four when the kill came between a new copy and letting go of the
#   oldest (the next copy taken lets it go; a clean launch leaves three).
# After the kills one clean launch must leave no temporary file behind.
set -u
game=$1 tool=$2 probe=$3
storm_kills=${4:-${STORM_KILLS:-20}}
startup_kills=${5:-${STARTUP_KILLS:-20}}
world_kills=${6:-${WORLD_KILLS:-20}}
copy_kills=${7:-${COPY_KILLS:-20}}
toggles=150

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
saves=$data/BinarySaveData
save=$saves/quorrin.dat
mkdir -p "$saves"

fail() {
  echo "crash_safety: $*" >&2
  exit 1
}

lines='[{"data":{"resourceName":"Cactus Flower"},"amount":12,"dataName":null},{"data":{"resourceName":"Ankh"},"amount":2,"dataName":null},{"data":{"resourceName":"Stone"},"amount":31,"dataName":null},{"data":{"resourceName":"Dates"},"amount":7,"dataName":null},{"data":{"resourceName":"Clay"},"amount":5,"dataName":null}]'
cat >"$data/seed.json" <<EOF
{"gold":25,"inventory":$lines,"timeShrines":[],"seenTutorials":[],"ownedBuildings":[],
 "protectiveRadius":18.0,"combatStats":{"healthLevel":1,"damageLevel":1,"castRateLevel":1,"critChanceLevel":1},
 "camels":[],"muteMusic":false,"friends":[],"questStats":{"stats":{"enemiesKilled":[]},"dataName":null},
 "activeQuests":[],"finishedQuests":[],"bossLevel":0,"dataName":"quorrin"}
EOF
"$tool" write "$data/seed.json" "$save" || fail "cannot write the seed save"

{
  echo "click Play"
  echo "wait 1.6"
  echo "click settings"
  echo "wait 0.5"
} >"$data/launch.txt"
cp "$data/launch.txt" "$data/storm.txt"
for _ in $(seq "$toggles"); do echo "click Music"; done >>"$data/storm.txt"

now_us() { echo $(($(date +%s%N) / 1000)); }
random_below() { echo $(((RANDOM << 15 | RANDOM) % $1)); }

# Runs the game under the probe; sets `renames` (of the save), `world_renames` and `killed`.
probe_run() {
  local after=$1
  shift
  local report
  report=$("$probe" "$saves" quorrin.dat,quorrin.world.json "$after" "$game" --headless --data-dir "$data" "$@" \
    2>"$data/probe.err") || fail "probe failed: $(cat "$data/probe.err")"
  renames=$(sed -n 's/.*renames=\([0-9]*\),.*/\1/p' <<<"$report")
  world_renames=$(sed -n 's/.*renames=[0-9]*,\([0-9]*\).*/\1/p' <<<"$report")
  killed=$(sed -n 's/.*killed=\([01]\).*/\1/p' <<<"$report")
}

# The surviving save must be readable and hold every line; prints its music flag.
check_save() {
  local dump
  [ -f "$save" ] || fail "$1: the save is gone"
  dump=$("$tool" dump "$save" 2>&1) || fail "$1: the save is not readable: $dump"
  grep -qF "\"inventory\":$lines" <<<"$dump" || fail "$1: the save lost inventory lines: $dump"
  grep -qF '"muteMusic":true' <<<"$dump" && echo true || echo false
}

# The shortest of a few whole runs, in microseconds, so the kills land inside a run even when
# the machine was busy while it was measured.
shortest_run() {
  local best= start took
  for _ in 1 2 3; do
    start=$(now_us)
    probe_run 60000000 "$@"
    took=$(($(now_us) - start))
    [ -z "$best" ] || [ "$took" -lt "$best" ] && best=$took
  done
  echo "$best"
}

# How a whole run goes: the saves made before the first toggle, and how long it takes.
probe_run 60000000 --script "$data/launch.txt"
before_toggles=$renames
probe_run 60000000 --script "$data/storm.txt"
[ "$((renames - before_toggles))" -eq "$toggles" ] ||
  fail "a whole storm made $renames saves, expected $before_toggles + $toggles"
storm_us=$(shortest_run --script "$data/storm.txt")
[ -n "$storm_us" ] || fail "the storm runs could not be timed"
muted=$(check_save "after whole storms")
[ "$muted" = false ] || fail "an even number of toggles should leave the music on"

# Runs until that many runs were killed (a run the kill comes too late for is checked too).
storm_runs=0 storm_killed=0 torn=0
while [ "$storm_killed" -lt "$storm_kills" ] && [ "$storm_runs" -lt $((3 * storm_kills)) ]; do
  storm_runs=$((storm_runs + 1))
  probe_run "$(random_below "$storm_us")" --script "$data/storm.txt"
  storm_killed=$((storm_killed + killed))
  torn=$((torn + $(find "$saves" -name '.quorrin.dat.partial-*' | wc -l)))
  expected=$muted
  if [ "$renames" -gt "$before_toggles" ] && [ $(((renames - before_toggles) % 2)) -eq 1 ]; then
    [ "$muted" = true ] && expected=false || expected=true
  fi
  muted=$(check_save "storm run $storm_runs ($renames saves)")
  [ "$muted" = "$expected" ] ||
    fail "storm run $storm_runs: the save is older than the last one completed ($renames saves, music muted $muted)"
done

launch_us=$(shortest_run --seconds 0.05)
[ -n "$launch_us" ] || fail "the launches could not be timed"
startup_runs=0 startup_killed=0
while [ "$startup_killed" -lt "$startup_kills" ] && [ "$startup_runs" -lt $((3 * startup_kills)) ]; do
  startup_runs=$((startup_runs + 1))
  probe_run "$(random_below "$launch_us")" --seconds 0.05
  startup_killed=$((startup_killed + killed))
  check_save "start-up run $startup_runs" >/dev/null
done
[ "$storm_killed" -eq "$storm_kills" ] && [ "$startup_killed" -eq "$startup_kills" ] ||
  fail "only $storm_killed storm and $startup_killed start-up runs were killed before they ended"

# ---- the world record: Moss told to wait and to follow, over and over ----
{
  echo "click Play"
  echo "wait 1.6"
  echo "teleport 28 -10"
  echo "wait 0.3"
} >"$data/world_launch.txt"
cp "$data/world_launch.txt" "$data/world_storm.txt"
for _ in $(seq "$toggles"); do echo "tap Moss"; done >>"$data/world_storm.txt"
# Moss has said hello in an earlier run, so every tap tells it to wait or to follow.
sed 's/"seenTutorials":\[\]/"seenTutorials":["tobbin_moss_hello"]/' "$data/seed.json" >"$data/seed_moss.json"

# The surviving world record must read; prints Moss's state in it.
check_world() {
  local dump
  [ -f "$saves/quorrin.world.json" ] || fail "$1: the world record is gone"
  dump=$("$tool" dump "$saves/quorrin.world.json" 2>&1) || fail "$1: the world record is not readable: $dump"
  sed -n 's/.*"tobbin":"Moss","state":"\([a-z]*\)".*/\1/p' <<<"$dump"
}

# Every world run starts from the same save and no world: Moss at home until the player comes.
fresh_world() {
  "$tool" write "$data/seed_moss.json" "$save" || fail "cannot write the seed save"
  rm -f "$saves/quorrin.world.json"
}
fresh_world
probe_run 60000000 --script "$data/world_launch.txt"
world_before=$world_renames
[ "$(check_world "after the launch")" = following ] || fail "Moss does not follow after the launch"
world_us=
for _ in 1 2 3; do
  fresh_world
  start=$(now_us)
  probe_run 60000000 --script "$data/world_storm.txt"
  took=$(($(now_us) - start))
  [ "$((world_renames - world_before))" -eq "$toggles" ] ||
    fail "a whole world storm wrote the record $world_renames times, expected $world_before + $toggles"
  [ -z "$world_us" ] || [ "$took" -lt "$world_us" ] && world_us=$took
done
world_runs=0 world_killed=0 world_torn=0
while [ "$world_killed" -lt "$world_kills" ] && [ "$world_runs" -lt $((3 * world_kills)) ]; do
  world_runs=$((world_runs + 1))
  fresh_world
  probe_run "$(random_below "$world_us")" --script "$data/world_storm.txt"
  world_killed=$((world_killed + killed))
  expected=following
  [ "$world_renames" -gt "$world_before" ] && [ $(((world_renames - world_before) % 2)) -eq 1 ] && expected=waiting
  if [ "$world_renames" -eq 0 ]; then
    [ ! -f "$saves/quorrin.world.json" ] || fail "world run $world_runs: a world record nobody completed"
  else
    state=$(check_world "world run $world_runs ($world_renames writes)")
    [ "$state" = "$expected" ] ||
      fail "world run $world_runs: the record is older than the last one completed ($world_renames writes, Moss $state)"
  fi
  check_save "world run $world_runs" >/dev/null
  world_torn=$((world_torn + $(find "$saves" -name '.quorrin.world.json.partial-*' | wc -l)))
done

# ---- the copies: gold given and the game restarted, over and over ----
restarts=25
{
  echo "wait 0.5"
  for _ in $(seq "$restarts"); do
    echo "give gold 1"
    echo "wait 0.05"
    echo "key ctrl+r"
    echo "wait 0.1"
  done
} >"$data/copy_storm.txt"
gold_of() { "$tool" dump "$1" | sed -n 's/^{"gold":\([0-9]*\),.*/\1/p'; }

# Every copy left reads back, with its world when it has one; at most $2 of them (three, or one
# more when a kill came between a new copy and letting go of the oldest).
check_copies() {
  local count=0 copy world
  for copy in "$saves"/quorrin.dat.copy-*; do
    [ -e "$copy" ] || continue
    count=$((count + 1))
    "$tool" check "$copy" >/dev/null 2>&1 || fail "$1: the copy $(basename "$copy") does not read back"
    world=$saves/quorrin.world.json.copy-${copy##*.copy-}
    [ ! -e "$world" ] || "$tool" check "$world" >/dev/null 2>&1 || fail "$1: the copy $(basename "$world") does not read back"
  done
  [ "$count" -le "$2" ] || fail "$1: $count copies kept"
}

"$tool" write "$data/seed.json" "$save" || fail "cannot write the seed save"
probe_run 60000000 --dev --script "$data/copy_storm.txt"
[ "$renames" -eq "$restarts" ] || fail "a whole copy storm made $renames saves, expected $restarts"
copy_us=$(shortest_run --dev --script "$data/copy_storm.txt")
copy_runs=0 copy_killed=0 copy_torn=0
while [ "$copy_killed" -lt "$copy_kills" ] && [ "$copy_runs" -lt $((3 * copy_kills)) ]; do
  copy_runs=$((copy_runs + 1))
  gold=$(gold_of "$save")
  # Every other run is killed the moment a copy's temporary appears (a restart makes two: the
  # world's and the save's), so the kills land inside writes of copies too.
  if [ $((copy_runs % 2)) -eq 0 ]; then
    export KILL_PROBE_AT_CREATE=".copy-:$((1 + $(random_below $((2 * restarts)))))"
  fi
  probe_run "$(random_below "$copy_us")" --dev --script "$data/copy_storm.txt"
  unset KILL_PROBE_AT_CREATE
  copy_killed=$((copy_killed + killed))
  check_save "copy run $copy_runs" >/dev/null
  [ "$(gold_of "$save")" -eq "$((gold + renames))" ] ||
    fail "copy run $copy_runs: the save holds $(gold_of "$save") gold after $renames saves from $gold"
  check_copies "copy run $copy_runs" 4
  copy_torn=$((copy_torn + $(find "$saves" -name '.quorrin.*.copy-*.partial-*' | wc -l)))
done
[ "$world_killed" -eq "$world_kills" ] && [ "$copy_killed" -eq "$copy_kills" ] ||
  fail "only $world_killed world and $copy_killed copy runs were killed before they ended"

probe_run 60000000 --seconds 0.05
left=$(find "$saves" -name '.quorrin.*partial-*' | wc -l)
[ "$left" -eq 0 ] || fail "$left temporary files remain after a clean launch"
check_save "after a clean launch" >/dev/null
check_copies "after a clean launch" 3
echo "crash_safety: every save whole after $storm_killed kills in $storm_runs storm runs ($torn temporaries" \
  "left behind) and $startup_killed kills in $startup_runs start-up runs; every world record after $world_killed kills" \
  "in $world_runs world runs ($world_torn temporaries left behind), every copy after $copy_killed kills in" \
  "$copy_runs copy runs ($copy_torn temporaries of copies left behind); a whole storm takes" \
  "${storm_us} us, a launch ${launch_us} us, a world storm ${world_us} us, a copy storm ${copy_us} us"
