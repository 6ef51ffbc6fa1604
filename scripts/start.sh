#!/usr/bin/env bash
# Sets up, builds and starts Tendril.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
# The program draws through the image server of this build: register it for this user.
build/bin/regsvr --user build/lib/liborvimage.so >/dev/null
exec build/bin/tendril "$@"
