#!/usr/bin/env bash
# Builds the Debian package and unpacks it into a scratch root: both programs, the desktop entry, the
# AppStream metadata and the icon the entry names must be where they belong, and the package must
# pull in Qt's runtime.
set -euo pipefail
build_dir=$1
app_id=$2
cd "$build_dir"
cpack -G DEB >/dev/null
package=$(ls -t quilmar_*_*.deb | head -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"

fail() { echo "package_layout: $*" >&2; exit 1; }
entry=$root/usr/share/applications/$app_id.desktop
[ -f "$entry" ] || fail "no desktop entry in $package"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata in $package"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the AppStream metadata does not name the desktop entry"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
exec_name=$(sed -n 's/^Exec=//p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not in /usr/bin"
[ -x "$root/usr/bin/quilmar-run" ] || fail "quilmar-run is not in /usr/bin"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "no scalable icon $icon_name"
[ -f "$root/usr/share/icons/hicolor/256x256/apps/$icon_name.png" ] || fail "no 256 px icon $icon_name"
depends=$(dpkg-deb -f "$package" Depends)
for runtime in libqt6webenginewidgets6 libqt6widgets6 libsqlite3-0 qt6-qpa-plugins; do
    [[ $depends == *"$runtime"* ]] || fail "Depends lacks $runtime: $depends"
done
[ "$(dpkg-deb -f "$package" Version)" = "1.5.0" ] || fail "version is not 1.5.0"
echo "package_layout: $package is complete"
