#!/usr/bin/env bash
# Sets everything up, builds the sanitizer build, runs every test and clang-tidy.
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
# The tests and clang-tidy both run, so one report does not hide the other.
status=0
ctest --preset dev -j "$(nproc)" || status=1
bash scripts/tidy.sh build/dev || status=1
# Every shipped level must be winnable: the greedy bot plays each one and must win it. The
# sanitizer build takes about 4 s of CPU a game, so one seed per level keeps this near two
# minutes on two cores; a release build runs `levels solve --seeds 20` for the full picture.
build/dev/quillamy-tool levels solve --seeds 1 --jobs 2 || status=1
exit $status
