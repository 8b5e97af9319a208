#!/usr/bin/env bash
# Proves that check-layers.sh fails on each kind of fault: plants one at a time in a small
# tree shaped like src/ and expects the check to refuse it (and to pass the clean tree).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_INCLUDE_DIR="${QT_INCLUDE_DIR:-$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)}"

check() { bash "$here/check-layers.sh" "$scratch/src" >"$scratch/out" 2>&1; }
# One file per folder, each including the one below it.
fresh() {
  rm -rf "$scratch/src"
  local s="$scratch/src"
  mkdir -p "$s"/{core,bus,device,shell,app} "$s"/workbench/operations "$s"/workbench/pages/{access,accessdevice}
  echo '#include <QString>' >"$s/core/apppath.h"
  echo '#include "core/apppath.h"' >"$s/core/apppath.cpp"
  echo '#include "core/apppath.h"' >"$s/bus/framecodec.cpp"
  echo '#include "core/apppath.h"' >"$s/device/devicedata.cpp"
  echo '#include "core/apppath.h"' >"$s/workbench/operations/deviceexchange.cpp"
  printf '#include "core/apppath.h"\n#include <QWidget>\n' >"$s/shell/uiaction.cpp"
  echo '#include "shell/uiaction.h"' >"$s/workbench/pages/accessdevice/accessdevicepage.cpp"
  echo '#include "workbench/pages/accessdevice/accessdevicepage.h"' >"$s/workbench/pages/access/accesspage.h"
  touch "$s/shell/uiaction.h" "$s/workbench/pages/accessdevice/accessdevicepage.h"
  echo '#include "workbench/pages/access/accesspage.h"' >"$s/app/mainform.h"
}

fresh
check || { echo "the clean tree fails:"; cat "$scratch/out"; exit 1; }

plant() { # name, file, line to add
  fresh
  printf '%s\n' "$3" >>"$scratch/src/$2"
  if check; then
    echo "not caught: $1"
    exit 1
  fi
  echo "caught: $1 ($(head -n1 "$scratch/out"))"
}

plant "an include up the layers" core/apppath.cpp '#include "app/mainform.h"'
plant "an include climbing with ../" shell/uiaction.cpp '#include "../core/apppath.h"'
plant "a widget header below the windows" workbench/operations/deviceexchange.cpp '#include <QtWidgets/QWidget>'
plant "a bare widget header below the windows" device/devicedata.cpp '#include <QLabel>'
plant "a GUI header below the windows" bus/framecodec.cpp '#include <QtGui/QColor>'
# Pages of one level may include each other, but never both ways round.
plant "a folder cycle within one level" workbench/pages/accessdevice/accessdevicepage.cpp '#include "workbench/pages/access/accesspage.h"'
fresh
mkdir -p "$scratch/src/extras" && echo '#include "core/apppath.h"' >"$scratch/src/extras/extra.cpp"
if check; then echo "not caught: a folder without a level"; exit 1; fi
echo "caught: a folder without a level"
echo "check-layers catches every planted fault"
