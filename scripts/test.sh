#!/usr/bin/env bash
# Installs what is needed, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build-tests"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVQL_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"

# Fuzz smoke run: each target a few seconds, when clang with libFuzzer is there
# (scripts/install-deps.sh installs it with VQL_WITH_FUZZ=1).
if command -v clang++ >/dev/null \
  && echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' \
     | clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  VQL_JOBS="$(nproc)" "$root/scripts/fuzz.sh" "${VQL_FUZZ_SMOKE_SECONDS:-3}"
else
  echo "test.sh: no clang with libFuzzer; fuzz smoke run skipped"
fi
