#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy (tests/.clang-tidy beside it) over every C++ source of
# the tree in the build's compile database, and fails on any finding.
#   [JOBS=N] scripts/tidy.sh [BUILD_FOLDER]        (default: build/, as scripts/build.sh makes it)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${TIDY_PACKAGES[@]}"
top="$PWD"
build="$(cd "${1:-build}" && pwd)"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: $build has no compile_commands.json; build first (scripts/build.sh)" >&2
    exit 2
fi
quote() { printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g'; }
folders='platform|support|imageserver|engine|framework|document|shell|tools|tests|bench|fuzz'
# Headers are the tree's own also where a target sees them through its include root in the build.
headers="^($(quote "$top")|$(quote "$build")/include-roots/[^/]+)/($folders)/"
# GCC's warning options that clang does not know are no finding; the command of each file and the counts
# of what the checks left out (outside the tree, or disabled) say nothing either.
run-clang-tidy -p "$build" -j "${JOBS:-$(nproc)}" -quiet -header-filter="$headers" \
    -extra-arg=-Wno-unknown-warning-option "^$(quote "$top")/($folders)/" 2>&1 |
    sed -E -e 's/\x1b\[[0-9;]*m//g' -e "s#$(quote "$build")/include-roots/[^/]+/#$top/#g" \
        -e '/^clang-tidy(-[0-9]+)? /d' -e '/^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$/d'
