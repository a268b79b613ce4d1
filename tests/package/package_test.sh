#!/usr/bin/env bash
# Builds the Debian package from a build tree configured for it (the deb preset) and checks it the
# way apt and a player meet it: its control fields, its contents against the install rules, lintian,
# and the packaged game, unpacked, drawing its first frame offscreen.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "package test: $*" >&2; exit 1; }
if ! command -v dpkg-deb >/dev/null; then
  echo "package test: skipped: dpkg-deb is not installed (it comes with Debian's dpkg)"
  exit 77
fi
for tool in dpkg-shlibdeps lintian desktop-file-validate; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps test installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

# Control fields: the game's own version, the games section, libraries found in the binary, fonts.
version=$("$build/src/app/huroof" --version | sed -n 's/^huroof //p')
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = huroof ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), the game says $version"
[ "$(basename "$deb")" = "huroof_${version}_$(dpkg --print-architecture).deb" ] || fail "file name $(basename "$deb")"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
depends=$(field Depends)
for dep in fonts-noto-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfribidi0 libsqlite3-0 libfontconfig1; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ "$(field Recommends)" = fonts-hosny-amiri ] || fail "Recommends is $(field Recommends)"
# Nothing runs at install or removal, and nothing is kept as configuration: removal is complete.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -vxE '\./|\./control|\./md5sums' &&
  fail "control files beyond control and md5sums"

# Contents: exactly what the install rules put under /usr, owned by root, written by root alone.
DESTDIR=$work/rules cmake --install "$build" --prefix /usr --strip >/dev/null
(cd "$work/rules" && find . -mindepth 1 | sed 's|^\./||' | sort) >"$work/rules.list"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||; s|/$||' | grep -v '^$' | sort >"$work/deb.list"
diff -u "$work/rules.list" "$work/deb.list" >"$work/contents.diff" ||
  fail "the package's contents differ from the install rules: $(cat "$work/contents.diff")"
grep -vE '^usr(/|$)' "$work/deb.list" && fail "files outside /usr"
dpkg-deb -c "$deb" | awk '$2 != "root/root"' | grep . && fail "files not owned by root"
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ && $1 != "-rw-r--r--" && $6 != "./usr/games/huroof"' | grep . &&
  fail "files with unusual modes"
for f in usr/games/huroof usr/share/man/man6/huroof.6.gz usr/share/doc/huroof/copyright \
         usr/share/doc/huroof/changelog.gz usr/share/icons/hicolor/512x512/apps/net.huroof.Huroof.png; do
  grep -qx "$f" "$work/deb.list" || fail "no $f"
done
# Every level file of the sources, and no content-review notes.
for json in "$(dirname "$0")"/../../assets/levels/*.json; do
  grep -qx "usr/share/huroof/assets/levels/$(basename "$json")" "$work/deb.list" || fail "no $(basename "$json")"
done
grep '_allow\.txt$' "$work/deb.list" && fail "the content allow-lists are packaged"

# lintian: no errors and no warnings.
lint=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || lint=$?
grep -v 'running with root privileges' "$work/lintian.log" >&2 || true
[ $lint -eq 0 ] || fail "lintian found errors or warnings (above)"

# The packaged game, unpacked: its desktop entry runs it by its installed path, and from another
# folder it draws its first frame offscreen on the packaged data, keeping progress out of $HOME.
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/net.huroof.Huroof.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = /usr/games/huroof ] || fail "the desktop entry's Exec: $(grep ^Exec "$desktop")"
out=$(cd / && XDG_DATA_HOME=$work/data "$root/usr/games/huroof" --verbose --screenshot "$work/first.png" --frames 1 2>&1) ||
  fail "the packaged game failed: $out"
grep -q "game data: $root/usr/share/huroof/assets" <<<"$out" || fail "it did not use the packaged data: $out"
# A PNG 1080 pixels wide and 1920 high (the signature, then IHDR's width and height).
header=$(head -c 24 "$work/first.png" | od -An -tx1 | tr -d ' \n')
[ "$header" = 89504e470d0a1a0a0000000d494844520000043800000780 ] || fail "the first frame is not a 1080x1920 PNG: $header"
echo "package test: ok ($(basename "$deb"))"
