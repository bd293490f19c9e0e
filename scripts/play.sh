#!/usr/bin/env bash
# Installs what is missing, builds Quorrin and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
exec build/release/bin/quorrin "$@"
