#!/usr/bin/env bash
# run_script.sh GAME SCRIPT EXPECTED_EXIT [EXPECTED_ERROR_TEXT]
# Runs a headless automation script in a fresh data folder and checks how it ended.
set -u
game=$1 script=$2 expected=$3 pattern=${4:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --script "$script" >"$data/out.txt" 2>"$data/err.txt"
rc=$?
cat "$data/out.txt"
if [ "$rc" -ne "$expected" ]; then
  echo "exit code $rc, expected $expected; stderr:" >&2
  cat "$data/err.txt" >&2
  exit 1
fi
if [ -n "$pattern" ] && ! grep -qF -- "$pattern" "$data/err.txt"; then
  echo "stderr does not say '$pattern':" >&2
  cat "$data/err.txt" >&2
  exit 1
fi
exit 0
