#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it: its file list, the desktop
# entry, the AppStream metainfo, lintian, the file types, and a start of the unpacked program
# offscreen in German with a HOME of its own (it must find its languages in its data folder,
# write its settings under that HOME, not beside itself, and ask its questions with Qt's
# German buttons).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deb="$("$root/scripts/build-deb.sh")"
build="$(dirname "$deb")"
work="$(mktemp -d)"
cleanup() {
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-package: $*" >&2; exit 1; }
echo "check-package: $deb"

unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"

# The file list: every expected file, nothing else. The help document is expected when the
# build made one, allowed otherwise.
help_file="usr/share/vql27config/RZConfig_VQL27.pdf"
sort -u "$build/package-files.txt" >"$work/expected"
if find "$build" -name RZConfig_VQL27.pdf -not -path "*/_CPack_Packages/*" | grep -q .; then
  echo "$help_file" >>"$work/expected"
fi
(cd "$unpacked" && find . -type f -o -type l) | sed 's|^\./||' | sort -u >"$work/actual"
missing="$(comm -23 <(sort -u "$work/expected") "$work/actual")"
# The help window's chapters and pictures (their names are the manual's) under manual/.
manual_files="usr/share/vql27config/manual/"
grep -qx "${manual_files}book.txt" "$work/actual" || fail "the help window's manual is not in the package"
extra="$(comm -13 <(sort -u "$work/expected") "$work/actual" | grep -vx "$help_file" | grep -v "^$manual_files" || true)"
[ -z "$missing" ] || fail "missing from the package: $missing"
[ -z "$extra" ] || fail "not expected in the package: $extra"
echo "check-package: $(wc -l <"$work/actual") files as expected"

dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no computed dependency on the Qt libraries"
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "no dependency on Qt's translations"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
# Errors fail the check; warnings are printed (README: which remain and why).
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors"

# The file types, by name and by content (the root element and its first child, in UTF-16LE
# as the program writes them).
mime="$work/mime"
mkdir -p "$mime/mime/packages"
cp "$unpacked"/usr/share/mime/packages/vql27config.xml "$mime/mime/packages/"
update-mime-database "$mime/mime" >"$work/mime.log" 2>&1 || { cat "$work/mime.log"; fail "update-mime-database"; }
utf16() { { printf '\xff\xfe'; printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; }; }
declaration=$'<?xml version="1.0" encoding="Unicode"?>\r\n'
utf16 "$declaration<Root>"$'\r\n  <FileInfo XMLFileVer="V1.0"/>\r\n</Root>' >"$work/project"
utf16 "$declaration<Root>"$'\r\n  <AccessControl MCard_Add="00000000"/>\r\n</Root>' >"$work/cards"
# By name alone (an empty file is plain text whatever its name).
echo x >"$work/named.ddx"
echo x >"$work/named.acd"
for case in project:application/x-vql27-project cards:application/x-vql27-cards \
            named.ddx:application/x-vql27-project named.acd:application/x-vql27-cards; do
  type="$(XDG_DATA_DIRS="$mime:/usr/share" gio info -a standard::content-type "$work/${case%%:*}" \
          | sed -n 's/.*standard::content-type: //p')"
  [ "$type" = "${case#*:}" ] || fail "${case%%:*} is taken for $type, not ${case#*:}"
done

# The unpacked program under a German locale: Language.DEU in its data folder makes the
# new settings file say DEU (without the file it would say ENU), and the toolkit's own
# buttons come from Qt's German translation (the package depends on it). The question probe
# (scripts/questionprobe, a Qt plugin built here against the system's Qt and loaded into the
# program only by this check) changes a value and closes the window: the program asks
# whether to save, the probe reports the question's buttons and answers No, and the program
# ends.
probe="$work/probe"
{ cmake -S "$root/scripts/questionprobe" -B "$probe" -DCMAKE_BUILD_TYPE=Release \
    && cmake --build "$probe"; } >"$work/probe.log" 2>&1 || { cat "$work/probe.log"; fail "the question probe did not build"; }
home="$work/home"
mkdir -p "$home"
env -i PATH=/usr/bin:/bin HOME="$home" LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  QT_LOGGING_RULES="vql.i18n.qt.info=true" QT_PLUGIN_PATH="$probe/plugins" QT_QPA_GENERIC_PLUGINS=questionprobe \
  timeout 60 "$unpacked/usr/bin/vql27config" </dev/null >"$work/program.log" 2>&1 \
  || { cat "$work/program.log"; fail "the program did not end after its question"; }
config="$home/.config/vql27config/Config.xml"
[ -s "$config" ] || { cat "$work/program.log"; fail "no settings file in $config"; }
grep -q 'Language="DEU"' "$config" || fail "the program did not find its language files: $(cat "$config")"
buttons="$(sed -n 's/^questionprobe: buttons: //p' "$work/program.log")"
[ -n "$buttons" ] || { cat "$work/program.log"; fail "the program asked no question"; }
for caption in Ja Nein Abbrechen; do
  tr '|' '\n' <<<"$buttons" | grep -qx "$caption" \
    || { cat "$work/program.log"; fail "the question's buttons are not German (no $caption): $buttons"; }
done
echo "check-package: $(sed -n 's/^questionprobe: question: //p' "$work/program.log") [$buttons]" \
  "($(grep -o '[^ "]*qtbase_de\.qm' "$work/program.log" | head -1))"
beside="$(cd "$unpacked/usr/bin" && ls)"
for name in $beside; do
  grep -qx "usr/bin/$name" "$work/expected" || fail "the program wrote usr/bin/$name beside itself"
done
echo "check-package: passed"
