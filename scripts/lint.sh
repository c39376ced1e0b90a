#!/usr/bin/env bash
# Checks what the compiler does not: the layer order of the includes and the formatting.
# Run by scripts/test.sh before the build; each fault names its file and line.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 scripts/check_layers.py .
git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror
echo "format check: ok"
