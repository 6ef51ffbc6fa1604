#!/usr/bin/env bash
# Builds the settings-load fuzzer with clang into build-fuzz/ and runs it on a copy of the seeds:
# run.sh [SECONDS] (scripts/fuzz.sh runs both fuzz targets).
set -euo pipefail
cd "$(dirname "$0")/../../../.."
exec scripts/fuzz.sh "${1:-60}" render_settings_fuzz
