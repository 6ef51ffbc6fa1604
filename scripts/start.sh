#!/usr/bin/env bash
# Sets up, builds and starts Tendril.
set -euo pipefail
cd "$(dirname "$0")/.."
# The build registers its image server in its own tree (build/share/tendril/registry.reg), where the
# program of the build finds it: nothing is written into the user's class registry.
scripts/build.sh
exec build/bin/tendril "$@"
