#!/usr/bin/env bash
# world_bad_input.sh GAME SAVE_TOOL CASE [MEMORY_KB]
# Puts something that is no world record (or a record naming what the world lacks) beside a good
# save and launches the game: it must start in bounded time and memory, keep the save's progress,
# tell the player in one line, and set a damaged record aside. Each CASE is one ctest test.
set -u
game=$1 tool=$2 case=$3 memory_kb=${4:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
saves=$data/BinarySaveData
world=$saves/quorrin.world.json
mkdir -p "$saves"

fail() {
  echo "world_bad_input $case: $*" >&2
  [ -f "$data/err.txt" ] && head -c 2000 "$data/err.txt" >&2
  exit 1
}

cat >"$data/seed.json" <<'JSON'
{"gold":77,"inventory":[{"data":{"resourceName":"Stone"},"amount":3,"dataName":null}],"timeShrines":[],
 "seenTutorials":[],"ownedBuildings":[],"protectiveRadius":18.0,
 "combatStats":{"healthLevel":1,"damageLevel":1,"castRateLevel":1,"critChanceLevel":1},"camels":[],
 "muteMusic":false,"friends":[],"questStats":{"stats":{"enemiesKilled":[]},"dataName":null},
 "activeQuests":[],"finishedQuests":[],"bossLevel":0,"dataName":"quorrin"}
JSON
"$tool" write "$data/seed.json" "$saves/quorrin.dat" || fail "cannot write the seed save"
good='{"pieces":[{"piece":"Little Capstone","x":10,"y":20,"angle":45}],"stones":[],"tobbins":[],"camels":[]}'

repeat() { # repeat COUNT TEXT
  local i
  for ((i = 0; i < $1; i++)); do printf '%s' "$2"; done
}

damaged=1
case "$case" in
  truncated) printf '%s' "${good:0:40}" >"$world" ;;
  bit_flipped) printf '%s' "$good" | sed 's/^{/s/' >"$world" ;;
  huge) head -c 300000 /dev/zero | tr '\0' ' ' >"$world" ;;
  sparse) truncate -s 1G "$world" ;;
  folder) mkdir "$world" ;;
  fifo) mkfifo "$world" ;;
  deep) { repeat 200000 '['; repeat 200000 ']'; } >"$world" ;;
  wrong_type) printf '[%s]' "$good" >"$world" ;;
  million_pieces) { printf '{"pieces":['; repeat 999999 '{"piece":"p","x":0,"y":0,"angle":0},';
                    printf '{"piece":"p","x":0,"y":0,"angle":0}]}'; } >"$world" ;;
  unknown_names)
    damaged=0
    printf '%s' '{"pieces":[{"piece":"Little Capstone","x":10,"y":20,"angle":45},{"piece":"No Such Piece","x":0,"y":0,"angle":0},
      {"piece":"Gilded Block","x":"left","y":0,"angle":0}],"stones":[{"stone":"No Such Stone","solved":true,"laid":[]}],
      "tobbins":[{"tobbin":"Nobody","state":"following"},{"tobbin":"Moss","state":"following"}],
      "camels":[{"camel":"camel_unicorn","x":0,"y":0,"z":0,"facing":0,"ridden":true}]}' >"$world" ;;
  *) echo "world_bad_input.sh: unknown case '$case'" >&2; exit 2 ;;
esac

if [ "$damaged" = 1 ]; then
  message="Your world could not be read, so it starts afresh. The old file was kept as quorrin.world.json.damaged-"
  held='expect puzzle.held == []'
else
  message="Some of your world could not be read; the rest is as you left it."
  held='expect puzzle.held == ["Little Capstone"]
expect companions.1.state == "Follow"'
fi
printf '%s\n' "expect texts contains \"$message\"" "$held" "click Play" "wait until started == true" "expect gold == 77" \
  >"$data/script.txt"
# Bounded: a minute at most, and (outside the sanitizer build, which reserves address space by
# the terabyte) no more memory than an ordinary run could want.
(if [ -n "$memory_kb" ]; then ulimit -v "$memory_kb"; fi
 timeout 60 "$game" --headless --data-dir "$data" --script "$data/script.txt") \
  >"$data/out.txt" 2>"$data/err.txt" || fail "the game did not start as it should: $(cat "$data/out.txt")"
if [ "$damaged" = 1 ]; then
  [ -n "$(find "$saves" -maxdepth 1 -name 'quorrin.world.json.damaged-*')" ] || fail "the record was not set aside"
  [ -f "$world" ] && [ ! -p "$world" ] && { "$tool" check "$world" >/dev/null || fail "the new world record does not read"; }
fi
"$tool" check "$saves/quorrin.dat" >/dev/null || fail "the save no longer reads"
echo "world_bad_input $case: started with the save's progress and the message"
