#!/usr/bin/env bash
# Checks the installed copy and the Debian package of a finished build (default build/ci):
# installs into a temporary prefix with DESTDIR, looks at what landed where, validates the
# desktop entry and the AppStream metainfo, plays "1-1" with the bot from the installed
# program (which finds its data beside itself, never in the build or source tree), then
# builds the package with cpack and checks its file list. With --apt (CI, as root) it also
# installs the package with apt-get, plays from /usr/bin and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/ci
apt=0
for a in "$@"; do
  case "$a" in
    --apt) apt=1 ;;
    *) build="$a" ;;
  esac
done
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
expect=(usr/bin/vestral-block usr/share/vestral-block/catalogue/levels.json usr/share/vestral-block/levels/1-1.txt
        usr/share/applications/vestral-block.desktop usr/share/metainfo/com.quillfen.VestralBlock.metainfo.xml
        usr/share/man/man6/vestral-block.6 usr/share/icons/hicolor/16x16/apps/vestral-block.png
        usr/share/icons/hicolor/48x48/apps/vestral-block.png usr/share/icons/hicolor/256x256/apps/vestral-block.png)
for f in "${expect[@]}"; do
  [ -e "$stage/root/$f" ] || { echo "install-check: $f is missing from the installed copy"; exit 1; }
done
desktop-file-validate "$stage/root/usr/share/applications/vestral-block.desktop"
appstreamcli validate --no-net --pedantic "$stage/root/usr/share/metainfo/com.quillfen.VestralBlock.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$stage/root/usr/share/metainfo/com.quillfen.VestralBlock.metainfo.xml"

# The installed program on its own: run from elsewhere, with a fresh data folder.
play() {  # play <program> <label>
  local out
  mkdir -p "$stage/save-$2"
  out=$(cd "$stage" && "$1" --headless --level 1-1 --autoplay --data-dir "$stage/save-$2" 2>"$stage/log-$2")
  echo "install-check ($2): $out"
  grep -q "completed=yes" <<<"$out" || { cat "$stage/log-$2"; exit 1; }
  grep -q "Game data $3" "$stage/log-$2" || { echo "install-check: data not found where expected:"; cat "$stage/log-$2"; exit 1; }
}
play "$stage/root/usr/bin/vestral-block" installed "$stage/root/usr/share/vestral-block"

# The package.
(cd "$build" && cpack -G DEB -B "$stage/package" >/dev/null)
deb=$(ls "$stage"/package/vestral-block_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$stage/files"
for f in "${expect[@]}"; do
  grep -qx "$f" "$stage/files" || { echo "install-check: $f is missing from the package"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || { echo "install-check: the package does not depend on SDL2"; exit 1; }
echo "install-check: package $(basename "$deb"), $(wc -l <"$stage/files") entries, $(du -k "$deb" | cut -f1) KB"

if [ $apt -eq 1 ]; then
  apt-get install -y -qq "$deb" >/dev/null
  play /usr/bin/vestral-block package /usr/share/vestral-block
  apt-get remove -y -qq vestral-block >/dev/null
fi
echo "install-check: all good"
