#!/bin/bash
# services_stage.sh BUILD STAGE: installs BUILD under /usr into STAGE with DESTDIR and compiles the MIME
# database there, as the package's installation does: the tree the thumbnail service checks ask for.
set -euo pipefail
build=$1 stage=$2
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 || { cat "$stage.log" >&2; exit 1; }
update-mime-database "$stage/usr/share/mime" >/dev/null 2>&1
