#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed game as a packager and a
# player would: it runs from another folder on its installed data, says where it looked when its
# data is missing, and its desktop entry, metainfo, icons and man page are in place and valid.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
bin=$prefix/bin/huroof
[ -x "$bin" ] || fail "no binary in bin/"

# From another folder, offscreen, on the installed data.
out=$(cd / && "$bin" --headless --verbose --scene 1 --screenshot "$prefix/level.png" --frames 2 2>&1) ||
  fail "the installed game failed: $out"
grep -q "game data: $prefix/share/huroof/assets" <<<"$out" || fail "it did not use the installed data: $out"
[ -s "$prefix/level.png" ] || fail "no screenshot"

# A binary on its own says where it looked.
mkdir -p "$prefix/lone/bin"
cp "$bin" "$prefix/lone/bin/"
if lone=$("$prefix/lone/bin/huroof" --headless --frames 1 2>&1); then fail "it ran without its data"; fi
grep -q "looked in:" <<<"$lone" && grep -q "$prefix/lone/share/huroof/assets" <<<"$lone" ||
  fail "the message does not say where it looked: $lone"

desktop=$(ls "$prefix"/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
# Its Exec is the binary installed with it, whatever the prefix, and it starts.
exec=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec" = "$bin" ] || fail "the desktop entry runs $exec, not $bin"
(cd / && "$exec" --headless --frames 1 >/dev/null 2>&1) || fail "the desktop entry's command failed: $exec"
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate: $metainfo"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -s "$png" ] || fail "no ${size}x${size} icon"
  head -c 8 "$png" | od -An -tx1 | grep -q '89 50 4e 47' || fail "${size}x${size} icon is not a PNG"
done
[ -s "$prefix/share/doc/huroof/LICENSE" ] || fail "no licence"
man=$prefix/share/man/man6/huroof.6.gz
[ -s "$man" ] || fail "no man page"
page=$(zcat "$man")
grep -q "^\.TH HUROOF 6 .*\"$("$bin" --version)\"" <<<"$page" || fail "the man page does not name $("$bin" --version)"
# Every flag of --help is in the man page.
for flag in $("$bin" --help | sed -n 's/^  \(--[a-z]*\).*/\1/p'); do
  grep -q -- "${flag//-/\\\\-}" <<<"$page" || fail "the man page lacks $flag"
done
ls "$prefix"/share/huroof/assets/levels/*_allow.txt 2>/dev/null && fail "the content allow-lists are installed"
echo "install test: ok"
