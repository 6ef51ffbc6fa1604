# The Debian packages the build and the tests need, sourced by the other scripts.
BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
    zlib1g-dev libpng-dev libdeflate-dev libisal-dev nlohmann-json3-dev
    libgif-dev libwebp-dev libcairo2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)
# KDE's libraries, for the KDE thumbnail plugin (built only where they are installed).
KDE_PACKAGES=(
    libkf5kio-dev
)
TEST_PACKAGES=(
    clang libclang-rt-14-dev clang-format
    imagemagick
    xvfb xauth
    view3dscene assimp-utils
    librsvg2-bin libxml2-utils
    poppler-utils python3-pil
    desktop-file-utils shared-mime-info libglib2.0-bin
    man-db groff-base
    tumbler dbus-daemon python3-gi gir1.2-gnomedesktop-4.0 bubblewrap kio-extras
)
# What scripts/tidy.sh needs beside the build: clang-tidy and its parallel runner.
TIDY_PACKAGES=(
    clang-tidy
)
# What scripts/package.sh needs beside the build: CPack's dependency computation.
PACKAGE_PACKAGES=(
    dpkg-dev file
)
# Only for drawing the artwork again (shell/resources/artwork/make_artwork.py); the build uses the
# committed pictures.
ARTWORK_PACKAGES=(
    python3-pil librsvg2-bin
)
# Peers the benchmark scripts time on the same work; they belong to the benchmarks only.
BENCH_PACKAGES=(
    python3-opencv python3-pil imagemagick libcairo2-dev libmagickcore-6.q16-dev
)
