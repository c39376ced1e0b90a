#!/usr/bin/env bash
# Sets everything up, builds the sanitizer build, runs every test and clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/lint.sh
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
# A compiler cache of the project's own (QY_CCACHE=off turns it off): a run compiles only the
# files whose preprocessed text changed since an earlier run, from any checkout of the project.
launcher=()
if [ "${QY_CCACHE:-on}" != "off" ] && command -v ccache >/dev/null; then
    export CCACHE_DIR="${QY_CCACHE_DIR:-$HOME/.cache/quillamy/ccache}"
    # Paths inside the checkout count relative to it; the build folder's own path does not count.
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ccache --max-size=8G >/dev/null
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export QY_CXX_LAUNCHER=ccache
fi
cmake --preset dev -DQY_WERROR=$werror "${launcher[@]}" >/dev/null
cmake --build --preset dev -j "$(nproc)"
# Every reader of outside data under libFuzzer and the sanitizers, a few seconds each.
FUZZ_JOBS="$(nproc)" bash scripts/fuzz.sh --short
# The tests and clang-tidy both run, so one report does not hide the other.
status=0
ctest --preset dev -j "$(nproc)" || status=1
bash scripts/tidy.sh build/dev || status=1
# Every shipped level must be winnable: the greedy bot plays each one, seed after seed, until it
# wins it once (a certificate per level). The sanitizer build takes about 4 s of CPU a game and
# most levels fall to the first seed: 87 games in all, about 340 s of CPU, three minutes on two
# cores. A release build runs `levels solve --seeds 50` for the win rates of the curve.
build/dev/quillamy-tool levels solve --until-won --seeds 12 --jobs "$(nproc)" || status=1
exit $status
