#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
packages=("${BUILD_PACKAGES[@]}" "${KDE_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
scripts/install-deps.sh "${packages[@]}"
tests/tools/install_gltf_validator.sh
# Every C++ file as .clang-format says, before anything is built.
scripts/check-format.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The fuzz targets, built with clang in build-fuzz/, each run for 30 seconds on its seeds: a fuzz
# build that no longer builds, or an input that crashes one, fails the run.
scripts/fuzz.sh 30
