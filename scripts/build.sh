#!/usr/bin/env bash
# build.sh [release|asan] -- configures once per build type and builds.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DQUORRIN_SANITIZE=ON -DQUORRIN_BUILD_BENCH=OFF) ;;
  *) echo "build.sh: unknown build type '$kind' (release or asan)" >&2; exit 1 ;;
esac
dir=build/$kind
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${flags[@]}"
fi
cmake --build "$dir"
