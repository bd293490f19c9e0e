#!/bin/sh
# Save file speed: our encoder/decoder (bench_save) next to the reference serializer under mono.
# usage: bench/save/compare.sh [BUILD_DIR]   (default build/release; bench_save must be built)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
bench=$(find "$build" -name bench_save -type f -perm -u+x | head -n 1)
[ -n "$bench" ] || { echo "compare.sh: bench_save not found under $build" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

refsrc=$root/tests/game/save/reference
mcs -nologo -target:library -out:"$work/Assembly-CSharp.dll" "$refsrc/SaveRecords.cs"
mcs -nologo -optimize+ -r:"$work/Assembly-CSharp.dll" -out:"$work/timing.exe" \
    "$root/bench/save/ReferenceTiming.cs" "$refsrc/SaveGraphs.cs"

"$bench" --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR > 1 { gsub(/"/, "", $1); sub(/^[A-Za-z]+\//, "&", $1); print $1, $3 }' > "$work/ours.txt"
(cd "$work" && mono timing.exe) > "$work/reference.txt"

printf '%-28s %14s %16s %8s\n' case "ours (ns)" "reference (ns)" ratio
awk 'NR == FNR { ours[$1] = $2; next }
     { printf "%-28s %14.0f %16.0f %7.1fx\n", $1, ours[$1], $2, $2 / ours[$1] }' "$work/ours.txt" "$work/reference.txt"
