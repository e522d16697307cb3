#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it in a window. Extra arguments go to the game,
# for example: scripts/run.sh --headless --seconds 60 --autoplay
# BRACKENLY_JOBS=N limits the parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${BRACKENLY_JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKENLY_TESTS=OFF -DBRACKENLY_BENCH=OFF
cmake --build build/release -j "$jobs"
exec build/release/src/app/brackenly "$@"
