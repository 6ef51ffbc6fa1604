#!/usr/bin/env bash
# Builds the Debian packages with CPack, build-package/tendril_VERSION_ARCH.deb and
# build-package/tendril-kde-thumbnailer_VERSION_ARCH.deb: a release build installed under /usr, the
# dependencies of each computed by dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${KDE_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# No tests and no benchmarks in the package; the build registers nothing for the packager.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTENDRIL_BUILD_TESTS=OFF -DTENDRIL_BUILD_BENCH=OFF -DTENDRIL_REGISTER_SERVER=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB)
ls -l build-package/tendril_*.deb build-package/tendril-kde-thumbnailer_*.deb
