#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) in build-fuzz and runs each one.
#
#   scripts/fuzz.sh [seconds] [target...]   run each target that long (default 60), from its
#                                           seed corpus in fuzz/corpus/<target>; new inputs
#                                           go to build-fuzz/corpus/<target>
#   VQL_FUZZ_RUNS=N scripts/fuzz.sh ...     stop each target after N executions instead
#                                           (the seconds stay the upper bound)
#   VQL_FUZZ_RSS_MB=N                       memory limit of a target (default 2048 MB)
#
# A crash, leak, sanitizer report or time-out stops with the reproducer in build-fuzz/
# and a non-zero exit. scripts/test.sh runs it for a few seconds per target (smoke run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(framereader replies projectfile cardfile config language roomtablecsv cardlistcsv telnetcomport)
build="$root/build-fuzz"

export CCACHE_BASEDIR="$root"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVQL_FUZZ=ON -DVQL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"${VQL_JOBS:-2}" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
# The targets that save what they read write their files to a folder of their own under TMPDIR:
# on a memory file system when there is one, where a save costs no disk synchronisation.
[ -n "${TMPDIR:-}" ] || [ ! -d /dev/shm ] || export TMPDIR=/dev/shm
# Allocation stacks of two frames: Qt's libraries are built without frame pointers, so beyond
# those the sanitizer's fast unwinder takes stray words for frames and records ever new stacks
# (about a thousand an execution in the frame reader), which it keeps for good: a long run
# slowed down and grew by gigabytes. Leak reports need a stack, so not none. To see full
# stacks for a reproducer, run it again: ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/fuzz_<target> <file>
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:malloc_context_size=2}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  mkdir -p "$work"
  # The frame reader keeps at most one frame's bytes: a few frames and gaps are enough.
  options=(-max_len=4096)
  case "$target" in
    projectfile|cardfile|config) options+=(-dict="$root/fuzz/xml.dict") ;;
    framereader) options=(-max_len=1024) ;;
  esac
  [ -z "${VQL_FUZZ_RUNS:-}" ] || options+=(-runs="$VQL_FUZZ_RUNS")
  echo "== fuzz_$target ($seconds s)"
  (cd "$build" && "$build/fuzz/fuzz_$target" "${options[@]}" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb="${VQL_FUZZ_RSS_MB:-2048}" -print_final_stats=1 "$work" "$root/fuzz/corpus/$target")
done
