#!/bin/sh
# Installs the glTF validator the mesh tests read their files with, from the npm registry, into the
# ignored tests/.peers/gltf (never into the product). Safe to run again: with it present it does nothing.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
peers="$root/tests/.peers/gltf"
version=2.0.0-dev.3.10

mkdir -p "$peers"
if [ ! -f "$peers/package.json" ]; then
    printf '{ "name": "test-peers", "private": true }\n' >"$peers/package.json"
fi
if ! grep -q "\"version\": \"$version\"" "$peers/node_modules/gltf-validator/package.json" 2>/dev/null; then
    npm install --prefix "$peers" --no-audit --no-fund --no-save "gltf-validator@$version" >&2
fi
