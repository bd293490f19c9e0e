#!/usr/bin/env bash
# installed_game.sh BUILD_DIR SCRIPT -- installs BUILD_DIR into a fresh prefix (with a blank in
# its name), checks what a desktop needs is there, then starts the game the way its launcher
# does and plays SCRIPT headless. The installed data must be what the installed game reads.
set -u
build=$1 script=$2
app=${QUORRIN_APP_ID:-games.quorrin.Quorrin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/game prefix"
fail() {
  echo "install: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install failed"; }

for file in bin/quorrin bin/quorrin-save share/quorrin/data/world.json share/quorrin/data/start_record.json \
            "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml"; do
  [ -e "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/quorrin" ] || fail "bin/quorrin is not executable"
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG keeps its width and height in the header, big-endian, at bytes 16 and 20.
  [ "$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')" = "${size}x${size}" ] ||
    fail "the ${size}x${size} icon has another size"
done
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli refuses the metadata"; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate refuses the launcher"
fi

# The launcher's command, as the desktop would split it (desktop quoting is a subset of the shell's).
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app.desktop")
[ -n "$exec_line" ] || fail "the launcher has no Exec line"
eval "launch=($exec_line)"
[ "${launch[0]}" = "$prefix/bin/quorrin" ] || fail "the launcher runs '${launch[0]}', not the installed game"
grep -q "^Icon=$app$" "$prefix/share/applications/$app.desktop" || fail "the launcher does not name the icon $app"

unset QUORRIN_DATA
cd "$work" || exit 1
play() {
  rm -rf "$work/save" && mkdir -p "$work/save"
  "${launch[@]}" --headless --data-dir "$work/save" --script "$script" >"$work/out.txt" 2>"$work/err.txt"
}
play || { cat "$work/err.txt" >&2; fail "the installed game did not play the script"; }
"$prefix/bin/quorrin-save" check "$work/save/BinarySaveData/quorrin.dat" >/dev/null ||
  fail "the installed save tool does not read the installed game's save"

# Spoil the installed data: the installed game must notice, which shows it reads its own copy
# and not the source tree it was built from.
cp "$prefix/share/quorrin/data/world.json" "$work/world.json"
echo '{' >"$prefix/share/quorrin/data/world.json"
play && fail "the installed game played with broken installed data: it reads another copy"
grep -q "world.json" "$work/err.txt" || { cat "$work/err.txt" >&2; fail "the data fault does not name world.json"; }
# QUORRIN_DATA points it elsewhere.
mkdir -p "$work/other data"
cp "$prefix"/share/quorrin/data/*.json "$work/other data/"
cp "$work/world.json" "$work/other data/world.json"
QUORRIN_DATA="$work/other data" play || { cat "$work/err.txt" >&2; fail "QUORRIN_DATA was not followed"; }
exit 0
