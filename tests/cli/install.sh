#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game from elsewhere: it must
# find its resources there; the desktop entry, the AppStream metadata, the icons and the
# licences are where a Debian desktop looks for them.
# usage: install.sh BUILD_DIR
set -uo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "cmake --install"; }
for f in games/element-garden share/applications/org.elementgarden.ElementGarden.desktop \
         share/metainfo/org.elementgarden.ElementGarden.metainfo.xml share/doc/element-garden/copyright \
         share/doc/element-garden/LICENSE share/icons/hicolor/scalable/apps/org.elementgarden.ElementGarden.svg \
         share/icons/hicolor/48x48/apps/org.elementgarden.ElementGarden.png share/icons/hicolor/256x256/apps/org.elementgarden.ElementGarden.png \
         share/element-garden/res/project.json; do
  [ -e "$tmp/usr/$f" ] || fail "missing $f"
done
# The installed font is fonts-sil-andika's own, linked to, not a copy.
for face in Regular Bold; do
  font=$tmp/usr/share/element-garden/res/assets/Fonts/Andika-$face.ttf
  [ -L "$font" ] && [ -f "$font" ] || fail "Andika-$face.ttf is not a working link to the system's font"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$tmp/usr/share/applications/org.elementgarden.ElementGarden.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$tmp/usr/share/metainfo/org.elementgarden.ElementGarden.metainfo.xml" \
    >"$tmp/as.log" 2>&1 || { cat "$tmp/as.log"; fail "AppStream metadata"; }
fi

# From another folder, with nothing pointing at the resources but the install itself.
(cd / && env -u EG_RES_DIR SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$tmp/data" \
   timeout 120 "$tmp/usr/games/element-garden" --headless --frames 30 --dump-tree "$tmp/dump.json") \
   >"$tmp/run.log" 2>&1 || { cat "$tmp/run.log"; fail "the installed game did not run"; }
grep -q "Resource folder not found" "$tmp/run.log" && { cat "$tmp/run.log"; fail "resources not found"; }
grep -q '"Boot_Index"\|Boot_Index' "$tmp/dump.json" || fail "the installed game did not show its boot screen"
echo "install: ok"
