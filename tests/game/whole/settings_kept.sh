#!/usr/bin/env bash
# settings_kept.sh GAME -- settings.json is kept as the player wrote it. A change made in the
# settings menu rewrites the file: every key the game does not own keeps its value (fractions,
# numbers far beyond 64 bits, arrays, objects, true and false, null, text beyond ASCII), and the
# game's own values that are out of range go back to their defaults, each told once in one line.
set -u
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() {
  echo "settings_kept: $*" >&2
  exit 1
}

cat >"$data/settings.json" <<'JSON'
{
  "huge": 1e300,
  "fraction": 3.5,
  "big": 18446744073709551615,
  "negative": -9223372036854775808,
  "list": [1, "two", [3.25, null], {"four": false}],
  "controls": {"jump": "Space", "dodge": ["Shift", "RightTrigger"], "invert": true},
  "flag": false,
  "nothing": null,
  "text": "caf\u00e9 \ud83d\udc2a",
  "musicVolume": 3.5,
  "interfaceScale": 1e300,
  "effectsVolume": 4
}
JSON
# The Graphics button steps from Automatic to Low: a change, so the file is written.
printf 'click Play\nwait 2\nclick settings\nwait 0.5\nclick Automatic\nwait 0.5\nexpect started == true\n' >"$data/play.txt"
timeout 60 "$game" --headless --data-dir "$data" --script "$data/play.txt" >"$data/out.txt" 2>"$data/err.txt" ||
  { cat "$data/err.txt" >&2; fail "the game did not play: exit $?"; }

# Values compared, not layout: blanks and line breaks left out on both sides.
expected='{"huge":1e+300,"fraction":3.5,"big":18446744073709551615,"negative":-9223372036854775808,
"list":[1,"two",[3.25,null],{"four":false}],"controls":{"jump":"Space","dodge":["Shift","RightTrigger"],"invert":true},
"flag":false,"nothing":null,"text":"café 🐪","effectsVolume":4,"quality":"low"}'
[ "$(tr -d ' \n' <"$data/settings.json")" = "$(tr -d ' \n' <<<"$expected")" ] ||
  { cat "$data/settings.json" >&2; fail "the rewritten file lost or changed what the player wrote"; }

said=$(grep -v '^\[dev\]' "$data/err.txt")
want='settings: musicVolume = 3.5 is not a whole number from 0 to 10; it goes back to its default
settings: interfaceScale = 1e+300 is not a whole number from 75 to 150; it goes back to its default'
[ "$said" = "$want" ] || { echo "$said" >&2; fail "the out-of-range values were not told once each"; }
echo "settings_kept: every key the game does not own kept, its own out-of-range values reset"
exit 0
