#!/usr/bin/env bash
# bounded_input.sh GAME CASE -- the game refuses input it cannot take, with a clear message and
# without crashing or growing without limit. Each CASE is one ctest test.
set -u
game=$1 case=$2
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
  *) echo "bounded_input.sh: unknown case '$case'" >&2; exit 2 ;;
esac
exit 0
