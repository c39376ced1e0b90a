#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source file of our own folders
# in the build's compile commands, several files at once. Each finding is printed as
# FILE:LINE:COL: warning: ... [check]; any finding fails the run.
#   bash scripts/tidy.sh [BUILD_DIR] [FILE...]   (default build/dev, every file)
# QY_TIDY_JOBS sets how many files are checked at once (default: every core); a file that
# passed unchanged before is skipped (QY_TIDY_CACHE=off checks every file).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/dev}
shift || true
db=$build/compile_commands.json
if [ ! -f "$db" ]; then
    echo "tidy: $db is missing; configure the build first (cmake --preset dev)" >&2
    exit 2
fi
jobs=${QY_TIDY_JOBS:-$(nproc)}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Our folders only: generated files in the build folder and third-party headers are not ours
# to fix. The header filter is anchored at this checkout so a path elsewhere never matches.
folders='app|meta|screens|shooting|rules|economy|level|audio|services|platform|tests|bench|fuzz'
python3 - "$db" "$root" "$folders" "$@" > "$out/files" <<'PY'
import json, os, re, sys
db, root, folders, wanted = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
ours = re.compile("^" + re.escape(root) + "/(" + folders + ")/")
wanted = {os.path.abspath(w) for w in wanted}
files = sorted({e["file"] if os.path.isabs(e["file"]) else os.path.join(e["directory"], e["file"])
                for e in json.load(open(db))})
for f in files:
    if ours.match(f) and (not wanted or f in wanted):
        sys.stdout.write(f + "\0")
PY
count=$(tr -cd '\0' < "$out/files" | wc -c)
start=$(date +%s)

# A file that passed before, with the same checks, command and bytes (its own and its
# headers'), passes again: it is not checked twice. QY_TIDY_CACHE=off checks every file.
cache=${QY_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillamy/tidy}
: > "$out/keys"
: > "$out/known"
if [ "$cache" != off ] && mkdir -p "$cache" 2>/dev/null; then
    python3 scripts/tidy_keys.py "$build" "$root" < "$out/files" > "$out/keys"
    tr '\0' '\n' < "$out/files" > "$out/all"
    while IFS=$'\t' read -r key f; do
        if [ "$key" != - ] && [ -e "$cache/$key" ]; then echo "$f"; fi
    done < "$out/keys" > "$out/known"
    grep -vxF -f "$out/known" "$out/all" | tr '\n' '\0' > "$out/files" || true
fi
known=$(wc -l < "$out/known")

# One clang-tidy per file, its output kept whole so parallel runs do not interleave.
export build out
check_one() {
    local log
    log="$out/$(echo "$1" | md5sum | cut -c1-16).log"
    if ! clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
            --header-filter="^$root/($folders)/" "$1" > "$log" 2>&1; then
        echo "$1" >> "$out/failed"
    fi
}
export -f check_one
export root folders
xargs -0 -P "$jobs" -I{} bash -c 'check_one "$1"' _ {} < "$out/files"

# Findings in a header show up once per file that includes it: print each once.
cat "$out"/*.log 2>/dev/null |
    grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error):' | sed "s|^$root/||" | sort -u > "$out/findings" || true
seconds=$(( $(date +%s) - start ))
# Remember every file that passed.
touch "$out/failed"
while IFS=$'\t' read -r key f; do
    if [ "$key" != - ] && ! grep -qxF "$f" "$out/failed"; then touch "$cache/$key"; fi
done < "$out/keys"
if [ -s "$out/failed" ]; then
    # A file that failed without a finding (a crash, a file it could not parse): its whole log.
    while read -r f; do
        log="$out/$(echo "$f" | md5sum | cut -c1-16).log"
        grep -qE ':[0-9]+:[0-9]+: (warning|error):' "$log" || cat "$log"
    done < "$out/failed"
    cat "$out/findings"
    echo "clang-tidy: $(wc -l < "$out/findings") finding(s) in $(wc -l < "$out/failed") of $count" \
        "file(s), ${seconds}s; 'clang-tidy -p $build FILE' shows each with its code"
    exit 1
fi
echo "clang-tidy: ok ($count files, $known of them unchanged since they last passed, ${seconds}s)"
