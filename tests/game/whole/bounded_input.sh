#!/usr/bin/env bash
# bounded_input.sh GAME CASE [SAVE_TOOL] -- the game refuses input it cannot take, with a clear
# message and without crashing or growing without limit. Each CASE is one ctest test.
set -u
game=$1 case=$2 tool=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# expect_failure EXIT TEXT -- OPTION...: the game exits with EXIT and says TEXT on stderr.
expect_failure() {
  local code=$1 text=$2
  shift 3
  # A run that grows without bound is stopped rather than left to fill the machine.
  timeout 60 "$game" --data-dir "$data" "$@" >"$data/out.txt" 2>"$data/err.txt"
  local rc=$?
  if [ "$rc" -ne "$code" ]; then
    echo "exit code $rc, expected $code; stderr:" >&2
    head -c 2000 "$data/err.txt" >&2
    exit 1
  fi
  if ! grep -qF -- "$text" "$data/err.txt"; then
    echo "stderr does not say '$text':" >&2
    head -c 2000 "$data/err.txt" >&2
    exit 1
  fi
}

# script LINE...: a script file of these lines.
script() {
  printf '%s\n' "$@" >"$data/script.txt"
  echo "$data/script.txt"
}

nested() {
  local depth=$1
  printf "%${depth}s" | tr ' ' '['
  printf "%${depth}s" | tr ' ' ']'
}

case "$case" in
  deep_value)
    expect_failure 1 "script.txt:1: expect gold == " -- --headless --script "$(script "expect gold == $(nested 70000)")"
    grep -qF "the value nests deeper than 64 levels" "$data/err.txt" || { echo "no depth message" >&2; exit 1; } ;;
  deep_wait_until)
    expect_failure 1 "the value nests deeper than 64 levels" -- --headless --script "$(script "wait until gold == $(nested 65)")" ;;
  endless_line)
    expect_failure 1 "/dev/zero:1: the line is longer than 1048576 bytes" -- --headless --script /dev/zero ;;
  folder)
    expect_failure 1 "quorrin: script $data is a folder, not a file" -- --headless --script "$data" ;;
  missing)
    expect_failure 1 "cannot open script $data/none.txt: No such file or directory" -- --headless --script "$data/none.txt" ;;
  read_error)
    expect_failure 1 "/proc/self/mem:1: the script could not be read: Input/output error" -- --headless --script /proc/self/mem ;;
  option_numbers)
    bad=(--seconds 0x10 --seconds 1e3 --seconds inf --seconds -1 --seconds +5 --seconds " 5" --seconds ""
         --seed 0x10 --seed -3 --seed 99999999999999999999 --frames 1e3 --frames 0)
    for ((i = 0; i < ${#bad[@]}; i += 2)); do
      expect_failure 2 "quorrin: ${bad[i]}: '${bad[i + 1]}' is not" -- --headless "${bad[i]}" "${bad[i + 1]}"
    done ;;
  script_numbers)
    for line in "wait 0x10" "wait 1e2" "wait nan" "stick 1e0 0" "key s 0x1" "give gold 0x10" "give gold -5" \
                "give Stone 1.5"; do
      expect_failure 1 "script.txt:1: $line: " -- --headless --script "$(script "$line")"
    done ;;
  fifo_no_writer)
    mkfifo "$data/pipe"
    expect_failure 1 "quorrin: script $data/pipe is a pipe that nothing writes to" -- --headless --script "$data/pipe" ;;
  byte_order_mark)
    printf '\xef\xbb\xbfclick Play\nwait until started == true 10\n' >"$data/bom.txt"
    timeout 60 "$game" --headless --data-dir "$data" --script "$data/bom.txt" >"$data/out.txt" 2>"$data/err.txt" ||
      { echo "a script beginning with a byte-order mark failed:" >&2; cat "$data/err.txt" >&2; exit 1; } ;;
  long_binary_line)
    # Two megabytes of binary on one line: the message quotes a short, printable part of it.
    head -c 1000000 /dev/urandom | tr -d '\n#' | tr '\0' 'x' >"$data/junk.txt"
    { printf 'bogus '; cat "$data/junk.txt"; printf '\n'; } >"$data/binary.txt"
    expect_failure 1 "binary.txt:1: bogus " -- --headless --script "$data/binary.txt"
    lines=$(grep -vc '^\[dev\]' "$data/err.txt")
    [ "$lines" -eq 1 ] || { echo "the error takes $lines lines" >&2; exit 1; }
    [ "$(wc -c <"$data/err.txt")" -lt 1000 ] || { echo "the error line holds $(wc -c <"$data/err.txt") bytes" >&2; exit 1; }
    iconv -f UTF-8 -t UTF-8 "$data/err.txt" >/dev/null || { echo "the error line is not UTF-8" >&2; exit 1; } ;;
  odd_options)
    # The helper names a data folder of its own: the empty one is given straight.
    whole=$(realpath "$game")
    (cd "$data" && timeout 60 "$whole" --headless --data-dir "" --seconds 1 >out.txt 2>err.txt)
    [ $? -eq 2 ] && grep -qxF "quorrin: --data-dir: the folder name is empty" "$data/err.txt" ||
      { echo "an empty --data-dir was not refused:" >&2; cat "$data/err.txt" >&2; exit 1; }
    expect_failure 2 "quorrin: --data-dir is given twice" -- --headless --data-dir "$data"
    expect_failure 2 "quorrin: --seed is given twice" -- --headless --seed 1 --seed 2
    expect_failure 2 "quorrin: --headless is given twice" -- --headless --headless
    expect_failure 2 "quorrin: --fullscreen needs a window; drop --headless" -- --headless --fullscreen ;;
  far_teleport)
    for far in "1000000000 0" "100000 0" "0 -151"; do
      expect_failure 1 "script.txt:2: teleport $far: teleport: " -- --headless --script "$(script "click Play" "teleport $far")"
      grep -qF "lies outside the world" "$data/err.txt" || { echo "no bounds message for $far" >&2; exit 1; }
    done ;;
  million_unknown_names)
    # A save of a million inventory lines of a resource the game does not know: one line says so.
    awk 'BEGIN { printf "{\"gold\":40,\"inventory\":[";
                 for (i = 0; i < 1000000; i++) printf "%s{\"data\":{\"resourceName\":\"Moonbeam\"},\"amount\":1,\"dataName\":null}", (i ? "," : "");
                 printf "],\"timeShrines\":[],\"seenTutorials\":[],\"ownedBuildings\":[],\"protectiveRadius\":18.0,";
                 printf "\"combatStats\":{\"healthLevel\":1,\"damageLevel\":1,\"castRateLevel\":1,\"critChanceLevel\":1},";
                 printf "\"camels\":[],\"muteMusic\":false,\"friends\":[],\"questStats\":{\"stats\":{\"enemiesKilled\":[]},\"dataName\":null},";
                 printf "\"activeQuests\":[],\"finishedQuests\":[],\"bossLevel\":0,\"dataName\":\"quorrin\"}" }' >"$data/many.json"
    mkdir -p "$data/BinarySaveData"
    "$tool" write "$data/many.json" "$data/BinarySaveData/quorrin.dat" || { echo "cannot write the save" >&2; exit 1; }
    rm "$data/many.json"
    timeout 60 "$game" --headless --data-dir "$data" --script "$(script "click Play" "wait until started == true 10")" \
      >"$data/out.txt" 2>"$data/err.txt" || { echo "the game did not play:" >&2; head -c 2000 "$data/err.txt" >&2; exit 1; }
    said=$(grep -v '^\[dev\]' "$data/err.txt")
    [ "$said" = 'quorrin: saved inventory line 1 ("Moonbeam", 1) skipped: no resource of that name exists (and 999999 more like it)' ] ||
      { echo "the game said $(grep -vc '^\[dev\]' "$data/err.txt") lines, beginning:" >&2; head -c 2000 "$data/err.txt" >&2; exit 1; } ;;
  *) echo "bounded_input.sh: unknown case '$case'" >&2; exit 2 ;;
esac
exit 0
