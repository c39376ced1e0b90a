#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs each on a corpus seeded from the shipped content.
#   bash scripts/fuzz.sh            # 10 minutes per target
#   bash scripts/fuzz.sh --short    # a few seconds per target, as the test command runs it
#   bash scripts/fuzz.sh --seconds N [TARGET...]
# A target that crashes, leaks, hangs or runs out of memory stops the script with its input
# saved under build/fuzz/crashes/; otherwise each prints how many executions ran clean.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --short) seconds=8 ;;
        --seconds) seconds="$2"; shift ;;
        *) targets+=("$1") ;;
    esac
    shift
done
jobs="${FUZZ_JOBS:-2}"

cmake -S . -B build/fuzz -G Ninja -DQY_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
    ${QY_CXX_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$QY_CXX_LAUNCHER} >/dev/null
# Quiet when it builds; a failed build shows the end of its output.
mkdir -p build/fuzz
if ! cmake --build build/fuzz -j "$jobs" >build/fuzz/build.log 2>&1; then
    echo "fuzz build: FAILED (whole output in build/fuzz/build.log)"
    grep -E "error|FAILED|Killed" build/fuzz/build.log | head -20
    tail -5 build/fuzz/build.log
    exit 1
fi

if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_level_record fuzz_bubble_list fuzz_configuration fuzz_templates fuzz_sprite_manifest)
fi

seeds_for() {
    case "$1" in
        fuzz_level_record) find content/Levels tests/fixtures/levels -path '*Levels/*.json' ;;
        fuzz_bubble_list) ls content/Json/*.json ;;
        fuzz_configuration) ls content/Config/*.json ;;
        fuzz_templates) find content/Popups content/Prefabs content/Animations \
                           tests/fixtures/templates tests/fixtures/screens -name '*.json' ;;
        fuzz_sprite_manifest) ls content/Sprites/manifest.json ;;
    esac
    # Hand-made seeds for paths the shipped content never takes (deep nesting, wrong kinds).
    if [ -d "fuzz/seeds/$1" ]; then find "fuzz/seeds/$1" -type f; fi
}

mkdir -p build/fuzz/crashes
for target in "${targets[@]}"; do
    corpus="build/fuzz/corpus/$target"
    mkdir -p "$corpus"
    for seed in $(seeds_for "$target"); do
        cp -n "$seed" "$corpus/seed-$(echo "$seed" | tr '/' '_')"
    done
    log="build/fuzz/$target.log"
    # Leaks are checked; an input may take at most 10 s and 2 GB.
    if ! "build/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/crashes/$target-" >"$log" 2>&1; then
        # A busy machine can stall one input past the limit. A slow input is slow on its own
        # too, so a timeout counts only when the saved input is slow again when run alone.
        unit=$(grep -Eo "Test unit written to [^ ]+" "$log" | tail -1 | cut -d' ' -f5)
        if grep -q "libFuzzer: timeout" "$log" && [ -n "$unit" ] &&
            "build/fuzz/$target" "$unit" -timeout=10 >"$log.alone" 2>&1; then
            echo "$target: one input passed the time limit under load but runs in time alone ($unit); not a hang"
            continue
        fi
        echo "$target: FAILED (see $log and build/fuzz/crashes/)"
        grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -5
        exit 1
    fi
    runs=$(grep -Eo "stat::number_of_executed_units: *[0-9]+" "$log" | grep -Eo "[0-9]+$")
    echo "$target: $runs executions ran clean in ${seconds} s"
done
