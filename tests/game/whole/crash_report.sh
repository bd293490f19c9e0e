#!/usr/bin/env bash
# crash_report.sh GAME KIND -- a fault in a window (KIND: segv, abort or throw) writes a report
# with the version, the seed, the last log lines and the stack into the data folder, says where
# on stderr, ends the run as the fault would, and leaves the save on disk as it was, even with a
# change that had asked for a save when the fault struck.
set -u
game=$1 kind=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data" || exit 1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:handle_segv=0:handle_abort=0"
fail() {
  echo "$1" >&2
  [ -f err.txt ] && cat err.txt >&2
  exit 1
}
printf 'click Play\nwait until started == true 10\ngive Stone 2\nwait 0.5\n' >make_save.txt
"$game" --headless --data-dir "$data/game" --script make_save.txt >/dev/null 2>&1 || fail "could not make a save"
save="$data/game/BinarySaveData/quorrin.dat"
before=$(cksum <"$save")

printf 'give Stone 5\nfault %s\n' "$kind" >fault.txt
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --dev --seed 4242 --data-dir "$data/game" --script fault.txt >out.txt 2>err.txt
rc=$?
[ "$rc" -ne 0 ] || fail "the run ended well after a fault"
reports=("$data"/game/crash-*.txt)
[ -f "${reports[0]}" ] || fail "no crash report in the data folder"
report=${reports[0]}
grep -qF "a report for its makers is in $report" err.txt || fail "stderr does not name the report $report"
for text in "version: 0.1.0" "seed: 4242" "fault: " "[dev] window " "stack:"; do
  grep -qF -- "$text" "$report" || { cat "$report" >&2; fail "the report lacks '$text'"; }
done
case "$kind" in
  throw) grep -qF "a fault the script asked for" "$report" || fail "the report does not give the exception's message" ;;
  segv) grep -qF "SIGSEGV" "$report" || fail "the report does not name the signal" ;;
esac
# Function names of the game show in the stack.
grep -q "quorrin(_Z" "$report" || { cat "$report" >&2; fail "the stack names none of the game's functions"; }
[ "$(cksum <"$save")" = "$before" ] || fail "the save on disk changed"
exit 0
