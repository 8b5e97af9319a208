#!/usr/bin/env bash
# Checks the include structure of the source tree (default: the project's src/):
#  - every folder has a level; a file may include only from its own level or below;
#  - the folders' include graph has no cycle (folders of one level may include each other
#    in one direction only);
#  - no include climbs with "../" (every project include is written from src/);
#  - the widget-free library (levels 0 to 4) includes nothing from QtWidgets or QtGui.
# A file in a folder without a level fails too, so a new folder gets its place here.
set -uo pipefail
src="${1:-$(cd "$(dirname "$0")/../src" && pwd)}"
qt_include="${QT_INCLUDE_DIR:-$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)}"

# Bottom to top. Sets LEVEL (empty for a folder without a level); no subshell, as it runs
# for every include.
level() {
  case "$1" in
    core) LEVEL=0 ;;
    protocol) LEVEL=1 ;;
    bus) LEVEL=2 ;;
    device|i18n|griddata) LEVEL=3 ;;
    settings|workbench/operations|cardlist|roomtable|project) LEVEL=4 ;;
    shell|forms|griddata/view) LEVEL=5 ;;
    dialogs) LEVEL=6 ;;
    workbench) LEVEL=7 ;;   # the page kit
    workbench/reports) LEVEL=8 ;;
    workbench/busmap) LEVEL=9 ;;
    workbench/pages/grids) LEVEL=10 ;;
    workbench/pages/*) LEVEL=11 ;;
    frame) LEVEL=12 ;;
    app) LEVEL=13 ;;
    *) LEVEL="" ;;
  esac
}
readonly WIDGET_FREE_TOP=4

# True when a bare include such as <QWidget> names a QtWidgets or QtGui header.
is_gui_header() {
  [[ "$1" == QtWidgets/* || "$1" == QtGui/* || "$1" == QtPrintSupport/* ]] && return 0
  [[ "$1" == */* ]] && return 1
  [ -e "$qt_include/QtWidgets/$1" ] || [ -e "$qt_include/QtGui/$1" ] ||
    [ -e "$qt_include/QtPrintSupport/$1" ]
}

failures=0
fail() { echo "$1"; failures=$((failures + 1)); }
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

# One pass over the tree gives every file's includes as "file<TAB>"name"" or "file<TAB><name>"
# (a sed per file costs a process each, and this runs in every test run).
mapfile -t files < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
declare -A own_level=()
for file in "${files[@]}"; do
  rel="${file#"$src"/}"
  folder="${rel%/*}"
  level "$folder"
  if [ -z "$LEVEL" ]; then
    fail "$rel: the folder $folder has no level in $(basename "$0")"
    continue
  fi
  own_level[$file]="$LEVEL"
done

while IFS=$'\t' read -r file spelled; do
  own="${own_level[$file]:-}"
  [ -n "$own" ] || continue
  rel="${file#"$src"/}"
  folder="${rel%/*}"
  included="${spelled:1:${#spelled}-2}"
  if [[ "$spelled" == \<* ]]; then
    if [ "$own" -le "$WIDGET_FREE_TOP" ] && is_gui_header "$included"; then
      fail "$rel includes <$included> (the library below the windows has no widgets)"
    fi
    continue
  fi
  if [[ "$included" == *../* || "$included" == ./* ]]; then
    fail "$rel includes \"$included\" (write project includes from src/)"
    continue
  fi
  [ -f "$src/$included" ] || continue
  theirs_folder="${included%/*}"
  [ "$theirs_folder" = "$folder" ] && continue
  level "$theirs_folder"
  theirs="$LEVEL"
  if [ -z "$theirs" ] || [ "$theirs" -gt "$own" ]; then
    fail "$rel includes $included (a higher layer)"
  fi
  echo "$theirs_folder $folder" >>"$edges"
done < <(if [ "${#files[@]}" -gt 0 ]; then
           awk 'match($0, /^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]*"|<[^>]*>)/) {
                  line = substr($0, RSTART, RLENGTH); sub(/^[^"<]*/, "", line); print FILENAME "\t" line }' "${files[@]}"
         fi)

if ! sort -u "$edges" | tsort >/dev/null 2>"$edges.loop"; then
  fail "the folders include each other in a circle: $(grep -v 'input contains a loop' "$edges.loop" | sed 's/^tsort: //' | tr '\n' ' ')"
fi
rm -f "$edges.loop"

if [ "$failures" -gt 0 ]; then
  echo "$failures layering fault(s)"
  exit 1
fi
echo "layering: every include points down, no folder cycle"
