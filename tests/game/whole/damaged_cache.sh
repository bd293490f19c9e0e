#!/usr/bin/env bash
# damaged_cache.sh GAME CACHE CASE [--window] -- a cache can never stop the game. Whatever stands
# in place of the walking-map cache (CACHE navmesh: cache/navmesh*.bin) or of the sound cache
# (CACHE sound: SoundCache/*.clip, read when sound plays, so in a window only), the game starts
# and plays, in bounded memory, and the cache is made again where a file can go.
#   folder    a folder in its place        fifo      a pipe with nobody writing
#   dev_zero  a link to /dev/zero          sparse    a 1 GB file with nothing in it
#   eio       a link to a file whose every read fails (/proc/self/mem: Input/output error)
#   truncated the first half of the file   bitflip   one byte changed in the middle
set -u
game=$1 cache=$2 case=$3 window=${4:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy  # sound plays (and the sound cache is read) without a sound card
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail() {
  echo "damaged_cache $cache $case: $*" >&2
  [ -f "$data/err.txt" ] && grep -v -e '^\[dev\]' -e '^ALSA' "$data/err.txt" | head -c 2000 >&2
  exit 1
}

printf 'click Play\nwait until started == true 10\nstick 0 1\nwait 1\nstick 0 0\nexpect started == true\n' >"$data/play.txt"
# play LOG: one run of the script, headless or in a window; its largest memory in KiB in $data/rss.
play() {
  local run=("$game" --data-dir "$data/game" --script "$data/play.txt")
  if [ -n "$window" ]; then
    run=(xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f %M -o "$data/rss" "${run[@]}")
  else
    run=(/usr/bin/time -f %M -o "$data/rss" "${run[@]}" --headless)
  fi
  # A run that hangs is stopped rather than left to wait for ever.
  timeout 60 "${run[@]}" >"$data/out.txt" 2>"$data/err.txt"
}

play || fail "the first run, which makes the cache, failed: exit $?"
healthy=$(tail -1 "$data/rss")
case $cache in
  navmesh) files=("$data"/game/cache/navmesh*.bin) ;;
  sound) files=("$data"/game/SoundCache/*.clip) ;;
  *) fail "unknown cache" ;;
esac
[ -f "${files[0]}" ] || fail "the first run made no cache files"

for file in "${files[@]}"; do
  size=$(stat -c %s "$file")
  case $case in
    folder) rm "$file" && mkdir "$file" ;;
    fifo) rm "$file" && mkfifo "$file" ;;
    dev_zero) ln -sf /dev/zero "$file" ;;
    sparse) rm "$file" && truncate -s 1G "$file" ;;
    eio) ln -sf /proc/self/mem "$file" ;;
    truncated) truncate -s $((size / 2)) "$file" ;;
    bitflip)
      at=$((size / 2))
      byte=$(od -An -tu1 -j "$at" -N1 "$file" | tr -d ' ')
      printf "$(printf '\\%03o' $(((byte + 1) % 256)))" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none ;;
    *) fail "unknown case" ;;
  esac
done

play || fail "the game did not play: exit $?"
rss=$(tail -1 "$data/rss")
# Headless the whole game fits in 300 MB; a window adds the graphics driver's own (a software
# renderer on a virtual screen takes most of that), so there the damaged run is held to the
# healthy one: a cache read without a bound costs a gigabyte or two.
# The sanitizer build keeps freed memory aside for a while and reserves its own, so there only
# the comparison with the healthy run holds, with room for that.
# In a window the software renderer's own peak wanders by some 40 MiB from run to run on a busy
# machine (its threads' buffers), so the window is given more room than a headless run.
slack=$((32 * 1024)) sanitized=
[ -n "$window" ] && slack=$((96 * 1024))
if grep -qa __asan_init "$game"; then sanitized=1 slack=$((256 * 1024)); fi
[ "$rss" -lt $((300000000 / 1024)) ] || [ -n "$window" ] || [ -n "$sanitized" ] || fail "the run took $((rss / 1024)) MiB"
[ "$rss" -lt $((healthy + slack)) ] || fail "the run took $((rss / 1024)) MiB, the healthy one $((healthy / 1024)) MiB"
# Made again wherever a file can stand (a folder in the way stays, and costs only the build).
if [ "$case" != folder ]; then
  for file in "${files[@]}"; do
    [ -f "$file" ] && [ ! -L "$file" ] && [ "$(stat -c %s "$file")" -lt 100000000 ] || fail "$file was not made again"
  done
fi
echo "damaged_cache $cache $case: played in $((rss / 1024)) MiB (the healthy run $((healthy / 1024)) MiB)"
exit 0
