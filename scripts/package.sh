#!/usr/bin/env bash
# Builds the Debian package: the programs linked against the distribution's
# shared libraries, with its hardening flags, no tests. Prints the path of
# the .deb.
#
#   scripts/package.sh [BUILD_DIR]      default build-deb
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
# All of the distribution's hardening. CMake reads no CPPFLAGS: the
# preprocessor flags go with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
# Warnings stay warnings here: a distribution's newer compiler warns of
# more, and that must not stop its package build (the project's own builds
# keep -Werror).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DTPD_STATIC_LIBS=OFF -DTPD_WERROR=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_C_FLAGS=$cflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "${TPD_JOBS:-$(nproc)}" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
ls "$(realpath "$build")"/tpd_*.deb
