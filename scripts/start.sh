#!/usr/bin/env bash
# Sets up, builds and starts Tendril.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ -x build/bin/tendril ]; then
    exec build/bin/tendril "$@"
fi
echo "Everything is built (build/bin). The desktop program is not part of the tree yet." >&2
