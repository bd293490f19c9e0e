#!/usr/bin/env bash
# controls_restart.sh GAME SCRIPTS
# One run rebinds walking to I J K L and the super attack to a controller button through the
# Controls screen and plays with them; the next run in the same data folder finds them kept.
set -u
game=$1 scripts=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data" || exit 1
fail() {
  echo "$1" >&2
  [ -f err.txt ] && cat err.txt >&2
  exit 1
}
"$game" --headless --seed 5 --data-dir "$data" --script "$scripts/controls_rebind.txt" >first.txt 2>err.txt ||
  fail "the run that rebinds failed:"
grep -q '"controls.walkUp.key": "i"' settings.json || fail "settings.json does not keep the walking keys: $(cat settings.json)"
"$game" --headless --seed 6 --data-dir "$data" --script "$scripts/controls_restart.txt" >second.txt 2>err.txt ||
  fail "the run after the restart failed:"
exit 0
