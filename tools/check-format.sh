#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as the repository's .clang-format says, with
# Debian 12's clang-format 14 (make format-check; CI runs it first). Other major versions format
# some constructs differently, so they are refused rather than trusted. Changes nothing: to mend
# a file, run `clang-format -i` (version 14) on it.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=""
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1; then
        formatter="$candidate"
        break
    fi
done
if [ -z "$formatter" ]; then
    echo "format-check: no clang-format found; install Debian's clang-format (make deps does)" >&2
    exit 1
fi
version=$("$formatter" --version)
major=$(sed -nE 's/.*version ([0-9]+)\..*/\1/p' <<<"$version")
if [ "$major" != 14 ]; then
    echo "format-check: needs clang-format 14 (Debian 12's clang-format), but $(command -v "$formatter") is: $version" >&2
    exit 1
fi

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if ! "$formatter" --dry-run --Werror "${files[@]}"; then
    echo "format-check: the files above are not formatted; run '$formatter -i' on them" >&2
    exit 1
fi
echo "format-check: ${#files[@]} files formatted ($formatter $major)"
