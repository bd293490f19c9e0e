#!/usr/bin/env bash
# world_relaunch.sh GAME SAVE_TOOL SCRIPTS
# Three runs of the game in one data folder:
# - world_left.txt finds pieces, lays one, lets Moss follow and rides a camel away; the world
#   record beside the save holds it all (read with the save tool);
# - world_found.txt finds all of it as it was left;
# - the save is then damaged, the copies made four minutes older and a damaged copy put in front
#   of them: world_restored.txt must see the newest readable copy restored with the message, and
#   the damaged save kept aside.
set -u
game=$1 tool=$2 scripts=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
saves=$data/BinarySaveData

fail() {
  echo "world_relaunch: $*" >&2
  [ -f "$data/err.txt" ] && cat "$data/err.txt" >&2
  exit 1
}

run() {
  "$game" --headless --data-dir "$data" --script "$scripts/$1" >"$data/out.txt" 2>"$data/err.txt" ||
    fail "$1 failed: $(cat "$data/out.txt")"
}

run world_left.txt
world=$("$tool" dump "$saves/quorrin.world.json" 2>&1) || fail "the world record does not read: $world"
grep -qF '"stone":"The Great Pyramid"' <<<"$world" || fail "no board in the world record: $world"
grep -qF '"tobbin":"Moss","state":"following"' <<<"$world" || fail "Moss is not following in the record: $world"
grep -qF '"ridden":true' <<<"$world" || fail "no camel ridden in the record: $world"

run world_found.txt
copies=$(find "$saves" -name 'quorrin.dat.copy-*' | wc -l)
[ "$copies" -ge 1 ] && [ "$copies" -le 3 ] || fail "$copies copies after two clean exits"

# Every copy four minutes older (world copies with their saves), and a newer one that is damaged.
now=$(date +%s)
k=0
for stamp in $(ls "$saves" | sed -n 's/^quorrin\.dat\.copy-\([0-9]*\)$/\1/p' | sort -rn); do
  older=$((now - 240 - 10 * k))
  k=$((k + 1))
  mv "$saves/quorrin.dat.copy-$stamp" "$saves/quorrin.dat.copy-$older"
  if [ -f "$saves/quorrin.world.json.copy-$stamp" ]; then
    mv "$saves/quorrin.world.json.copy-$stamp" "$saves/quorrin.world.json.copy-$older"
  fi
done
printf 'not a save' >"$saves/quorrin.dat.copy-$((now - 60))"
head -c 100 "$saves/quorrin.dat" >"$data/torn" && mv "$data/torn" "$saves/quorrin.dat"

run world_restored.txt
[ -n "$(find "$saves" -name 'quorrin.dat.damaged-*')" ] || fail "the damaged save was not kept aside"
[ -n "$(find "$saves" -name 'quorrin.world.json.damaged-*')" ] || fail "the damaged save's world was not kept aside"
"$tool" check "$saves/quorrin.dat" >/dev/null || fail "the restored save does not read"
echo "world_relaunch: the world came back after a relaunch, and the newest good copy over a damaged save"
