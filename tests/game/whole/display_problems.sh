#!/usr/bin/env bash
# display_problems.sh GAME CASE -- the game asked for a window where it cannot have a usable one
# says so in one line, naming --headless and xvfb-run, and exits non-zero instead of running
# unseen. CASE: no_display (a remote shell), dead_display (DISPLAY names no server),
# old_opengl (a driver below OpenGL 3.3, as Mesa pretends with MESA_GL_VERSION_OVERRIDE).
set -u
game=$1 case=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data" || exit 1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
case "$case" in
  no_display) env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" --data-dir "$data" 2>err.txt; rc=$?; want="no display found" ;;
  dead_display) env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:1999 timeout 20 "$game" --data-dir "$data" 2>err.txt; rc=$?; want="no display answered" ;;
  old_opengl) MESA_GL_VERSION_OVERRIDE=3.0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a timeout 20 "$game" --data-dir "$data" 2>err.txt; rc=$?; want="OpenGL 3.3" ;;
  *) echo "unknown case $case" >&2; exit 2 ;;
esac
fail() {
  echo "$1" >&2
  cat err.txt >&2
  exit 1
}
[ "$rc" -ne 0 ] || fail "exit code 0"
[ "$rc" -ne 124 ] || fail "still running after 20 s"
ours=$(grep '^quorrin: ' err.txt)
[ "$(printf '%s\n' "$ours" | grep -c .)" -eq 1 ] || fail "not one line from the game:"
for text in "$want" "--headless" "xvfb-run"; do
  printf '%s' "$ours" | grep -qF -- "$text" || fail "the line does not say '$text':"
done
# Nothing else started: no save was written.
[ -z "$(ls -A BinarySaveData 2>/dev/null | grep -vx quorrin.lock)" ] || fail "the run saved"
exit 0
