#!/usr/bin/env bash
# Installs what is missing, builds the game and the sanitizer build, and runs the whole suite
# in both. Exits non-zero when any test fails.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1
bash scripts/build.sh release || exit 1
bash scripts/build.sh asan || exit 1

jobs=$(nproc)
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== release build"
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 600
release=$?
echo "== sanitizer build"
ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 900
asan=$?
[ $release -eq 0 ] && [ $asan -eq 0 ]
