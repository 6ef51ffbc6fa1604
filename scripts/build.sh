#!/usr/bin/env bash
# Configures and builds everything into build/. Used by start.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}"

werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTENDRIL_WERROR="$werror" >/dev/null
cmake --build build -j "$(nproc)"
