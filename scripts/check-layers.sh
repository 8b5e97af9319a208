#!/usr/bin/env bash
# Fails when a file includes a project header from a higher layer. Layers, bottom to top:
#   0 core  1 protocol  2 bus  3 device, i18n, griddata (not its views)
#   4 workbench/operations, app/settings (widget-free)  5 the windows (everything else)
# The widget-free layers are compiled without the widget libraries, so a widget header
# there fails the build on its own.
set -uo pipefail
src="${1:-$(cd "$(dirname "$0")/../src" && pwd)}"

layer() {
  case "$1" in
    core/*) echo 0 ;;
    protocol/*) echo 1 ;;
    bus/*) echo 2 ;;
    griddata/view/*) echo 5 ;;
    device/*|i18n/*|griddata/*) echo 3 ;;
    workbench/operations/*|app/settings/*) echo 4 ;;
    *) echo 5 ;;
  esac
}

failures=0
while IFS= read -r file; do
  rel="${file#"$src"/}"
  own=$(layer "$rel")
  while IFS= read -r included; do
    [ -f "$src/$included" ] || continue
    theirs=$(layer "$included")
    if [ "$theirs" -gt "$own" ]; then
      echo "$rel includes $included (a higher layer)"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) point up the layers"
  exit 1
fi
echo "layering: every include points down"
