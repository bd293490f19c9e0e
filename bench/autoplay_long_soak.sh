#!/usr/bin/env bash
# autoplay_long_soak.sh [GAME] [GAME_SECONDS] [SEED]
# Four game hours of autoplay in the release build (by default). Memory and objects alive are
# sampled every game minute (the autoplay's minute lines); the report gives their growth from
# the tenth minute (once the world has filled) to the end, and the summary's frame times.
set -u
game=${1:-build/release/bin/quorrin} seconds=${2:-14400} seed=${3:-3}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --autoplay --seconds "$seconds" --seed "$seed" --data-dir "$data" >"$data/out.txt" 2>"$data/err.txt"
rc=$?
python3 - "$data/out.txt" "$rc" <<'PY'
import json, re, sys
lines = open(sys.argv[1]).read().splitlines()
samples = [tuple(map(int, m.groups())) for m in
           (re.search(r"minute (\d+):.*memory (\d+) KiB, objects (\d+)", l) for l in lines) if m]
try:
    summary = json.loads(lines[-1])
except (IndexError, ValueError):
    print(f"the run ended without a summary (exit code {sys.argv[2]}); its last lines:")
    print("\n".join(lines[-5:]))
    sys.exit(0)
def growth(i):
    base = next((s for s in samples if s[0] >= 10), samples[0])
    return samples[-1][i] - base[i], base[i], samples[-1][i]
mem, obj = growth(1), growth(2)
print(f"exit code {sys.argv[2]}; {summary['gameSeconds']/3600:.2f} game hours in {summary['wallSeconds']:.0f} s of wall time, {summary['frames']} frames")
print(f"memory (resident) minute 10 -> end: {mem[1]} -> {mem[2]} KiB ({mem[0]:+d} KiB); peak {summary['peakMemoryKiB']} KiB")
print(f"objects alive minute 10 -> end: {obj[1]} -> {obj[2]} ({obj[0]:+d})")
hourly = [s for s in samples if s[0] % 60 == 0 or s[0] == 10]
print("memory KiB / objects by game minute: " + ", ".join(f"{m}: {k} / {o}" for m, k, o in hourly))
f = summary['frameMs']
print(f"frame ms: mean {f['mean']:.3f}, p50 {f['p50']:.3f}, p90 {f['p90']:.3f}, p99 {f['p99']:.3f}, p99.9 {f['p999']:.3f}, worst {f['worst']:.3f}")
print(f"quests finished {summary['questsFinished']}, first ten at game minutes {summary['firstQuestMinutes']}")
print(f"deaths {summary['deaths']}, saves written {summary['savesWritten']}, stuck {len(summary['stuck'])}, errors {len(summary['errors'])}, reload equal {summary['reload']['equal']}")
for s in summary['stuck']: print("  stuck:", json.dumps(s))
for e in summary['errors'][:20]: print("  error:", e)
PY
exit "$rc"
