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
# Every reader of outside data under libFuzzer and the sanitizers, a few seconds each.
FUZZ_JOBS="$(nproc)" bash scripts/fuzz.sh --short
ctest --preset dev -j "$(nproc)"
