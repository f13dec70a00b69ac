#!/usr/bin/env bash
# The package on a fresh Debian 12, the way a parent's computer takes it: a minimal bookworm
# (debootstrap) installs the .deb with apt, the game is started from its desktop entry as a
# menu does (the entry found through the XDG data folders, its Exec line run by gio launch) in a
# real window under Xvfb, which must show the game; then apt removes it, and no file may be left
# that the fresh system did not have. About two minutes; needs root, debootstrap, Xvfb, xdotool,
# ImageMagick and Debian's mirror. Keeps its logs and the screenshot in build-release/fresh-install.
# usage: sudo bash scripts/fresh_install.sh [PACKAGE.deb]   (default: builds build-release and packs it)
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
say() { echo "fresh_install: $*"; }
fail() { say "FAIL: $*"; exit 1; }
[ "$(id -u)" = 0 ] || fail "run as root (debootstrap and chroot need it)"
for tool in debootstrap Xvfb xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install debootstrap xvfb xdotool imagemagick)"
done

deb=${1:-}
if [ -z "$deb" ]; then
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DEG_BUILD_TESTS=OFF >/dev/null
  cmake --build build-release -j"$(nproc)" >/dev/null
  (cd build-release && cpack -G DEB >/dev/null)
  deb=$(ls build-release/element-garden_*_amd64.deb | tail -n 1)
fi
[ -f "$deb" ] || fail "no package at $deb"
out=build-release/fresh-install
rm -rf "$out" && mkdir -p "$out"
out=$(cd "$out" && pwd)
mirror=${EG_DEBIAN_MIRROR:-$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null)}
mirror=${mirror:-http://deb.debian.org/debian}
entry_id=org.elementgarden.ElementGarden.desktop

work=$(mktemp -d /tmp/fresh-install.XXXXXX)
root=$work/root
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  for m in tmp/.X11-unix dev/pts dev sys proc; do
    mountpoint -q "$root/$m" 2>/dev/null && umount -l "$root/$m"
  done
  # Only a chroot with nothing mounted in it any more is deleted.
  if ! findmnt -rn -o TARGET | grep -q "^$root"; then rm -rf "$work"; else say "left $work (still mounted)"; fi
}
trap cleanup EXIT
in_root() { env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive chroot "$root" "$@"; }
# Every file and link of the system, less the folders that change on their own (apt's lists and
# caches, dpkg's own records, logs), the backups the user tools keep of /etc/shadow and the like
# (a dependency, dbus, adds a system user), and the home, where the game keeps the child's progress.
snapshot() {
  in_root find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run -o -path /root \
    -o -path /var/lib/apt -o -path /var/cache -o -path /var/lib/dpkg -o -path /var/log -o -path /etc/ld.so.cache \
    -o -path '/etc/*-' \) -prune -o ! -type d -print | sort
}

say "a minimal Debian 12 from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1 || fail "debootstrap (see $out/debootstrap.log)"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root apt-get update -qq >"$out/apt.log" 2>&1 || fail "apt-get update in the new system"
in_root dpkg-query -W -f '${Package}\n' | sort >"$out/packages-before.txt"
snapshot >"$out/files-before.txt"

say "apt installs $(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >>"$out/apt.log" 2>&1 || fail "apt-get install (see $out/apt.log)"
in_root dpkg-query -W -f '${Status}\n' element-garden | grep -q "install ok installed" || fail "the package is not installed"
in_root dpkg -L element-garden >"$out/package-files.txt"
for f in /usr/games/element-garden /usr/share/man/man6/element-garden.6.gz /usr/share/doc/element-garden/changelog.gz \
         /usr/share/applications/$entry_id /usr/share/element-garden/res/project.json \
         /usr/share/icons/hicolor/48x48/apps/org.elementgarden.ElementGarden.png; do
  grep -qx "$f" "$out/package-files.txt" || fail "the package lacks $f"
done

# The font is fonts-sil-andika's, which apt brought along: a link to it, not a copy.
for face in Regular Bold; do
  in_root test -L /usr/share/element-garden/res/assets/Fonts/Andika-$face.ttf -a \
    -f /usr/share/element-garden/res/assets/Fonts/Andika-$face.ttf || fail "Andika-$face.ttf is not a link to fonts-sil-andika's"
done

# The desktop's side: a display and a launcher (GLib's, as the GNOME menu uses).
for n in $(seq 90 130); do [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }; done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
in_root apt-get install -y -q --no-install-recommends libglib2.0-bin >>"$out/apt.log" 2>&1 || fail "apt-get install libglib2.0-bin"

say "started from the menu's entry"
entry=$(in_root sh -c 'for d in "${XDG_DATA_HOME:-$HOME/.local/share}" $(echo "${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" | tr : " "); do
  [ -f "$d/applications/'"$entry_id"'" ] && { echo "$d/applications/'"$entry_id"'"; break; }; done')
[ -n "$entry" ] || fail "no $entry_id in the XDG data folders"
grep -q '^Categories=.*Game;' "$root$entry" || fail "the entry is not in the Games menu"
say "entry $entry: $(grep '^Exec=' "$root$entry")"
# A user's session has /usr/games on its PATH (Debian's /etc/profile), as the entry expects.
in_root env DISPLAY="$display" XDG_RUNTIME_DIR=/tmp PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
  gio launch "$entry" >"$out/launch.log" 2>&1 || fail "gio launch (see $out/launch.log)"
window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^Element Garden$' | head -n 1) ||
  fail "no window named Element Garden within 60 s"
pid=$(DISPLAY=$display xdotool getwindowpid "$window")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root$entry")
if command -v xprop >/dev/null; then
  DISPLAY=$display xprop -id "$window" WM_CLASS | grep -qF "\"$wm_class\"" ||
    fail "the window's class is not the entry's StartupWMClass '$wm_class'"
fi
sleep 15  # past the boot splash to the menu
DISPLAY=$display import -window root "$out/screenshot.png"
colours=$(convert "$out/screenshot.png" -format %k info:)
[ "$colours" -gt 50 ] || fail "the window shows nothing like the game ($colours colours)"
kill -0 "$pid" 2>/dev/null || fail "the game ended on its own"
say "window $window (pid $pid) shows $colours colours; screenshot $out/screenshot.png"
kill -TERM "$pid"  # as the desktop closes it
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end on SIGTERM"

say "apt removes it"
in_root apt-get remove --purge -y -q element-garden libglib2.0-bin >>"$out/apt.log" 2>&1 || fail "apt-get remove"
in_root apt-get autoremove --purge -y -q >>"$out/apt.log" 2>&1 || fail "apt-get autoremove"
in_root dpkg-query -W -f '${Package}\n' | sort >"$out/packages-after.txt"
snapshot >"$out/files-after.txt"
comm -13 "$out/packages-before.txt" "$out/packages-after.txt" >"$out/packages-left.txt"
comm -13 "$out/files-before.txt" "$out/files-after.txt" >"$out/files-left.txt"
comm -23 "$out/files-before.txt" "$out/files-after.txt" >"$out/files-lost.txt"
[ -s "$out/packages-left.txt" ] && { cat "$out/packages-left.txt"; fail "packages left"; }
[ -s "$out/files-left.txt" ] && { head -n 20 "$out/files-left.txt"; fail "files left"; }
[ -s "$out/files-lost.txt" ] && { head -n 20 "$out/files-lost.txt"; fail "files of the fresh system gone"; }
while read -r f; do [ -e "$root$f" ] && [ ! -d "$root$f" ] && fail "$f is still there"; done <"$out/package-files.txt"
say "ok: installed, started from the menu, removed without a trace in $(( $(date +%s) - started )) s"
