#!/bin/sh
# Times our expansion and the npm package "lindenmayer" on the same grammars and step counts in one
# run, and prints both with their ratio. The peer is installed into bench/.peers/engine (ignored by
# git), never into the product. Usage: run_peer_comparison.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-engine}
bench="$build/bin/engine_bench"
peers="$root/bench/.peers/engine"

if [ ! -x "$bench" ]; then
    echo "engine_bench is missing: cmake --build $build --target engine_bench" >&2
    exit 2
fi
mkdir -p "$peers"
if [ ! -f "$peers/package.json" ]; then
    printf '{ "name": "engine-peers", "private": true }\n' >"$peers/package.json"
fi
if [ ! -d "$peers/node_modules/lindenmayer" ]; then
    npm install --prefix "$peers" --no-audit --no-fund lindenmayer >&2
fi
exec node "$here/peer_expansion.js" "$peers/node_modules/lindenmayer" "$bench"
