#!/usr/bin/env bash
# Installs what is needed, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every
# test, runs the threaded tests again under ThreadSanitizer, then builds the Debian package and
# checks it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The fuzz smoke run belongs to the checks on every machine: its compiler comes along.
VQL_WITH_FUZZ=1 "$root/scripts/install-deps.sh"
build="$root/build-tests"
# VQL_TIDY=1 (CI sets it) removes each tree once its step has passed: a machine with little
# free disk then only ever holds one of them.
tidy() {
  if [ "${VQL_TIDY:-0}" = 1 ]; then rm -rf "$1"; fi
}
df -h "$root" | awk 'NR == 2 { print "test.sh: " $4 " free on the disk of " $6 }'

# Both test trees link the program's libraries shared: each test then holds only its own code
# (a static tree takes over 6 GB of disk, a shared one a fraction of it).
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVQL_SANITIZE=ON -DVQL_SHARED_LIBS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# Fuzz smoke run first: each target a few seconds.
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' \
     | clang++ -x c++ -fsanitize=fuzzer - -o /dev/null; then
  echo "test.sh: clang++ cannot build a libFuzzer target (see scripts/install-deps.sh)"
  exit 1
fi
mkdir -p "$root/build-fuzz"
smoke_log="$root/build-fuzz/smoke.log"
if VQL_JOBS="$(nproc)" "$root/scripts/fuzz.sh" "${VQL_FUZZ_SMOKE_SECONDS:-3}" >"$smoke_log" 2>&1; then
  echo "test.sh: fuzz smoke run passed ($(grep -c '^== fuzz_' "$smoke_log") targets; log in $smoke_log)"
  tidy "$root/build-fuzz"
else
  tail -n 60 "$smoke_log"
  echo "test.sh: fuzz smoke run FAILED (log in $smoke_log)"
  exit 1
fi

# Four tests at once per core: most of the suite's time is spent waiting on the simulated
# wire (its tests use about a third of their time on a core), so fewer would leave the
# cores idle.
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(( $(nproc) * 4 ))"
cd "$root"
tidy "$build"

# ThreadSanitizer: a second tree (clang, the same runtimes as the fuzz targets) holding the
# tests where the bus thread, the operation worker and the window meet. Its suppressions
# (tests/tsan.supp) name Qt's and GLib's own internals only: a report from the program's
# code fails the step. VQL_TSAN_STEP=0 leaves it out (for a quick run at one's desk).
if [ "${VQL_TSAN_STEP:-1}" != 0 ]; then
  tsan_build="$root/build-tsan"
  CC=clang CXX=clang++ cmake -S "$root" -B "$tsan_build" -DCMAKE_BUILD_TYPE=Debug -DVQL_TSAN=ON -DVQL_SHARED_LIBS=ON >/dev/null
  cmake --build "$tsan_build" -j"$(nproc)" --target threaded_tests
  (cd "$tsan_build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L threaded -j"$(( $(nproc) * 2 ))")
  tidy "$tsan_build"
fi

# The Debian package last, as a step of its own: it makes an optimised build of its own,
# checks the package unpacked (file list, desktop entry, metainfo, lintian, file types) and
# starts the unpacked program offscreen.
package_log="${VQL_DEB_BUILD:-$root/build-deb}/check-package.log"
mkdir -p "$(dirname "$package_log")"
if "$root/scripts/check-package.sh" >"$package_log" 2>&1; then
  grep -E '^(check-package:|[EW]: )' "$package_log"
else
  tail -n 60 "$package_log"
  echo "test.sh: package check FAILED (log in $package_log)"
  exit 1
fi
