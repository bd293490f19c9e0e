#!/usr/bin/env bash
# proof-screenshots.sh [BUILD_DIR] -- plays the screens every player meets in a 1280x720 window
# (on a virtual screen), each from a fresh save, and keeps one picture of each in docs/images/:
# a dialogue line, a backpack tooltip, the camel-naming field with "Tara" and with a name in
# Arabic letters and an emoji (shaped and drawn from the fallback font), the camel wearing that
# name, a quest card counting Cactus Flowers, the player walking behind a palm (faded) and the
# player on a dune. Needs xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
game=$PWD/$build/bin/quorrin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start='click Play
wait until started == true 10
enemies clear
wait 1'

declare -A tours
tours[dialogue]="$start
goto Ramla
tap Ramla
wait until dialogue != null 3
wait 1
screenshot dialogue-line.png"
tours[tooltip]="$start
give Cactus Flower 6
give Stone 12
click Items
wait 0.8
press InventoryItemUi
wait 0.6
screenshot tooltip-backpack.png
release"
tours[camel]="$start
teleport 26 -3.2
wait 1.5
tap camel_oasis
wait until screens contains \"CamelNameUi\" 3
wait 0.5
type Tara
wait 0.3
screenshot camel-name-tara.png"
tours[shaped]="$start
teleport 26 -3.2
wait 1.5
tap camel_oasis
wait until screens contains \"CamelNameUi\" 3
wait 0.5
type سارة 🐪
wait 0.3
screenshot camel-name-shaped.png
click Confirm
wait until camels.1.named == true 3
wait 1
screenshot camel-named-shaped.png"
tours[quest]="$start
click Quests
wait 0.6
click A Bloom for Luck
wait 0.4
screenshot quest-card-cactus-flowers.png"
# The palm at (4, 16) stands between the camera (south of the player) and the path.
tours[palm]="$start
teleport 6 13
wait 1
stick -1 0
wait 0.45
screenshot see-through-palm.png"
tours[dune]="$start
teleport 48.5 24
wait 3
stick -1 0.2
wait 0.8
screenshot player-on-dune.png"

mkdir -p docs/images
for name in "${!tours[@]}"; do
  mkdir -p "$work/$name"
  printf '%s\n' "${tours[$name]}" >"$work/$name/tour.txt"
  if ! (cd "$work/$name" && xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/$name/save" \
          --script "$work/$name/tour.txt" >"$work/$name/log.txt" 2>&1); then
    echo "proof-screenshots: the $name tour failed:" >&2
    grep -v '^ALSA' "$work/$name/log.txt" | tail -5 >&2
    exit 1
  fi
  for picture in "$work/$name"/*.png; do cp "$picture" docs/images/; echo "docs/images/$(basename "$picture")"; done
done
