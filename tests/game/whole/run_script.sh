#!/usr/bin/env bash
# run_script.sh [--window] [--no-save] [--file NAME] GAME SCRIPT EXPECTED_EXIT [EXPECTED_ERROR_TEXT] [-- OPTION...]
# Runs an automation script in a fresh data folder (also the working folder) and checks how it
# ended. --window runs it in a window on a virtual screen instead of headless; --no-save checks
# that nothing was saved; --file checks that the run left a picture NAME of some size there.
# OPTIONs go to the game.
set -u
window=0 nosave=0 file=
while [ $# -gt 0 ]; do
  case "$1" in
    --window) window=1; shift ;;
    --no-save) nosave=1; shift ;;
    --file) file=$2; shift 2 ;;
    *) break ;;
  esac
done
game=$1 script=$2 expected=$3
shift 3
pattern=
if [ $# -gt 0 ] && [ "$1" != "--" ]; then pattern=$1; shift; fi
[ "${1:-}" = "--" ] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data" || exit 1
if [ "$window" = 1 ]; then
  # The GL driver is unloaded at exit and leaves allocations from a module no suppression can
  # name; the headless runs of the same game code keep the leak check.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" --script "$script" "$@" >out.txt 2>err.txt
else
  "$game" --headless --data-dir "$data" --script "$script" "$@" >out.txt 2>err.txt
fi
rc=$?
cat out.txt
fail() {
  echo "$1" >&2
  cat err.txt >&2
  exit 1
}
[ "$rc" -eq "$expected" ] || fail "exit code $rc, expected $expected; stderr:"
if [ -n "$pattern" ] && ! grep -qF -- "$pattern" err.txt; then fail "stderr does not say '$pattern':"; fi
# The lock that keeps a second copy off the folder is not a save.
saved=$(ls -A BinarySaveData 2>/dev/null | grep -vx quorrin.lock)
if [ "$nosave" = 1 ] && [ -n "$saved" ]; then fail "the run saved: $saved"; fi
if [ -n "$file" ]; then
  [ -f "$file" ] || fail "the run left no $file"
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$file is not a PNG"
  [ "$(stat -c %s "$file")" -gt 10000 ] || fail "$file is too small to hold a picture of the game"
fi
exit 0
