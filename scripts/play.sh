#!/usr/bin/env bash
# Sets everything up, builds the optimised game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quillamy
exec ./build/release/quillamy "$@"
