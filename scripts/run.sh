#!/usr/bin/env bash
# Installs what is needed, builds the tool and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ ! -x "$build/bin/vql27config" ]; then
  echo "The configuration tool's window is not built yet: the libraries and the tests are." >&2
  exit 1
fi
exec "$build/bin/vql27config"
