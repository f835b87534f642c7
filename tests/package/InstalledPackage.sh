#!/usr/bin/env bash
# The desktop package as a user gets it: CPack's .deb of this build, unpacked with dpkg -x into a
# temporary root, its game started headless from there with a fresh home, its desktop entry and
# metainfo checked by the freedesktop tools when they are installed.
# Usage: InstalledPackage.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack did not make the package"; }
debs=("$work"/out/vantile_*.deb)
[ -f "${debs[0]}" ] || fail "no vantile_*.deb in $(ls "$work/out")"
# Read whole before matching: grep -q leaving early would break dpkg-deb's pipe, and pipefail
# would take that for a mismatch.
fields=$(dpkg-deb --field "${debs[0]}" Package Depends)
grep -q '^Package: vantile$' <<<"$fields" || fail "package name"
grep -q 'libsdl2' <<<"$fields" || fail "the package does not depend on SDL2"
dpkg -x "${debs[0]}" "$work/root"
usr=$work/root/usr

for f in bin/vantile bin/vantile-cli share/vantile/assets/Fonts/DejaVuSans.ttf \
         share/applications/app.vantile.cards.desktop share/metainfo/app.vantile.cards.metainfo.xml; do
  [ -e "$usr/$f" ] || fail "the package lacks $f"
done
for size in 48 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/app.vantile.cards.png
  [ -f "$icon" ] || fail "no $size px icon"
  # PNG: the width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the $size px icon is ${w}x${h}"
done

# The installed game, with no asset option, finds the assets of its prefix and keeps its data in
# the user's data folder.
home=$work/home
mkdir -p "$home"
printf 'wait 240\nmove 1a\nwait 10\nshot %s\n' "$work/table.png" >"$work/play.txt"
(cd "$work" && env -u XDG_DATA_HOME HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$usr/bin/vantile" --headless --deal 1 --script "$work/play.txt") >"$work/run.log" 2>&1 ||
  { cat "$work/run.log" >&2; fail "the installed game did not run the script"; }
[ -s "$work/table.png" ] || fail "the installed game drew no table"
data=$home/.local/share/Vantile/Vantile
[ -f "$data/prefs" ] || fail "no prefs in the user's data folder ($(find "$home" -type f | head))"
HOME="$home" "$usr/bin/vantile-cli" snapshot >"$work/snapshot.txt" 2>&1 ||
  { cat "$work/snapshot.txt" >&2; fail "the installed vantile-cli cannot read the stored game"; }
grep -q '^steps: 1$' "$work/snapshot.txt" || { cat "$work/snapshot.txt" >&2; fail "the stored game lacks the move played"; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$usr/share/applications/app.vantile.cards.desktop" || fail "desktop entry"
else
  echo "desktop-file-validate is not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$usr/share/metainfo/app.vantile.cards.metainfo.xml" || fail "metainfo"
else
  echo "appstreamcli is not installed: metainfo not validated"
fi
echo "package: ${debs[0]##*/} installs and runs"
