#!/usr/bin/env bash
# Builds the Debian package: an optimised build with Debian's hardening flags in build-deb/
# (or $VQL_DEB_BUILD), then CPack from the install rules. Prints the package's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
VQL_WITH_PACKAGING=1 "$root/scripts/install-deps.sh" >&2
build="${VQL_DEB_BUILD:-$root/build-deb}"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQL_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build "$build" -j"${VQL_JOBS:-$(nproc)}" >&2
rm -f "$build"/vql27config_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$build"/vql27config_*.deb
