#!/usr/bin/env bash
# The Debian package as a pilot gets it: built by CPack from this build, unpacked into a
# temporary root with dpkg -x, laid out as a desktop program, and its program started there on
# the offscreen platform until its main window stands, with the help file found in
# ../share/vantari/.
#   package_test.sh BUILD_DIR SAMPLES_DIR
set -euo pipefail
build=$1
samples=$(realpath "$2")
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/vantari_*.deb)
echo "package: $(basename "$deb")"

# Dependencies are Debian's own package names, found from the program's libraries.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for wanted in libqt6widgets6 libqt6core6 qt6-qpa-plugins libc6 libgeos-c1v5; do
  grep -q "\b$wanted\b" <<<"$depends" || fail "no dependency on $wanted"
done

root=$work/root
dpkg -x "$deb" "$root"
# Leaflet ships with the program, as the npm package has it.
leaflet_files="share/vantari/leaflet/leaflet.js share/vantari/leaflet/leaflet.css
  share/vantari/leaflet/images/marker-icon.png share/vantari/leaflet/images/layers.png
  share/vantari/leaflet/LICENSE"
for f in bin/vantari share/vantari/Vantari.chm share/applications/vantari.desktop \
  share/mime/packages/vantari.xml share/metainfo/vantari.metainfo.xml \
  share/icons/hicolor/scalable/apps/vantari.svg lib/vantari/libvantari_map.so $leaflet_files; do
  [ -f "$root/usr/$f" ] || fail "missing /usr/$f"
done
cmp -s "$root/usr/share/vantari/leaflet/leaflet.js" "$build/leaflet/leaflet.js" ||
  fail "the packaged leaflet.js differs from the one beside the program"
grep -q 'Leaflet 1.9.4, a JS library' "$root/usr/share/vantari/leaflet/leaflet.js" ||
  fail "the packaged leaflet.js is not Leaflet 1.9.4"

# The installed tree (cmake --install) holds the same.
installed=$work/installed
cmake --install "$build" --prefix "$installed" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
for f in bin/vantari share/vantari/Vantari.chm lib/vantari/libvantari_map.so $leaflet_files; do
  [ -f "$installed/$f" ] || fail "missing $f in the installed tree"
done
for size in 16 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/vantari.png
  [ -f "$png" ] || fail "missing icon $size"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file -b "$png")"
done
desktop-file-validate "$root/usr/share/applications/vantari.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/vantari.metainfo.xml" >/dev/null ||
  fail "metainfo"
# The file type: *.cup in any letter case.
mkdir -p "$work/mime"
cp -r "$root/usr/share/mime/packages" "$work/mime/"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -q '^50:application/x-seeyou-cup:\*\.cup$' "$work/mime/globs2" || fail "no *.cup glob"
grep -q 'cs' <(grep 'x-seeyou-cup' "$work/mime/globs2") && fail "the glob is case-sensitive"
# The task files it imports, in any letter case too, and offered to it by the desktop entry.
for type_glob in 'application/xctsk:\*\.xctsk' 'application/x-xcsoar-task:\*\.tsk'; do
  grep -q "^50:$type_glob\$" "$work/mime/globs2" || fail "no glob $type_glob"
  grep -q ':cs' <(grep "${type_glob%%:*}:" "$work/mime/globs2") && fail "$type_glob is case-sensitive"
  grep -q "^MimeType=.*${type_glob%%:*};" "$root/usr/share/applications/vantari.desktop" ||
    fail "the desktop entry does not take ${type_glob%%:*}"
done

# Start the installed program in a home of its own; glider types stored, so that no question
# waits before the main window.
home=$work/home
mkdir -p "$home/config/Korvatek" "$home/runtime"
chmod 700 "$home/runtime"
printf '{"Glidertypes": "%s/Gliders.gtf"}\n' "$samples" >"$home/config/Korvatek/Vantari.json"
log=$work/run.log
(cd "$work" && HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/share \
  XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen \
  QT_LOGGING_RULES="vantari.startup.info=true" DBUS_SESSION_BUS_ADDRESS= \
  exec "$root/usr/bin/vantari" >"$log" 2>&1) &
pid=$!
for _ in $(seq 1 200); do
  grep -q "main window shown" "$log" && break
  kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; fail "the program ended"; }
  sleep 0.1
done
cat "$log"
grep -q "main window shown: Vantari rev " "$log" || fail "no main window"
grep -qF "program files: $root/usr/share/vantari/" "$log" || fail "help file not found in share"
echo "1 passed, 0 failed"
