#!/usr/bin/env bash
# interface-gallery.sh [BUILD_DIR] -- plays every screen of the interface in windows of
# 1280x720, 1920x1080, 3840x2160 and a tall 1080x1920 (on a virtual screen), and puts the four
# pictures of each screen side by side in docs/images/scale-<screen>.jpg, for checking that no
# text is clipped or overlaps. Needs xvfb-run and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
game=$PWD/$build/bin/quorrin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/tour.txt" <<'TOUR'
wait 1
screenshot title.png
click Play
wait until started == true 10
wait 1.5
screenshot game.png
key escape
wait 0.8
screenshot settings.png
click Controls
wait 0.8
screenshot controls.png
TOUR
sizes=(1280x720 1920x1080 3840x2160 1080x1920)
for size in "${sizes[@]}"; do
  mkdir -p "$work/$size"
  (cd "$work/$size" && xvfb-run -a -s "-screen 0 3840x2160x24" "$game" --size "$size" --data-dir data \
      --script "$work/tour.txt" >/dev/null 2>&1)
done
mkdir -p docs/images
for screen in title game settings controls; do
  files=()
  for size in "${sizes[@]}"; do files+=("$work/$size/$screen.png"); done
  convert "${files[@]}" -resize x240 -background '#3a2412' -splice 6x0 +append -quality 82 "docs/images/scale-$screen.jpg"
done
echo "interface-gallery: docs/images/scale-{title,game,settings,controls}.jpg"
