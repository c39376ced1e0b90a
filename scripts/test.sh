#!/usr/bin/env bash
# Sets everything up, builds the sanitizer build and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/lint.sh
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake --preset dev -DQY_WERROR=$werror >/dev/null
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
