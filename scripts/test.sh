#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# Every C++ file as .clang-format says, before anything is built.
scripts/check-format.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The two fuzz targets, built with clang in build-fuzz/, each run for 30 seconds on its seeds: a fuzz
# build that no longer builds, or an input that crashes one, fails the run.
scripts/fuzz.sh 30
