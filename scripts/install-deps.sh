#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Quorrin needs.
# Only missing packages are installed; running it again does nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgl-dev libgl1-mesa-dri libglx-mesa0
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core fonts-symbola
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  mono-mcs mono-runtime
  xvfb xauth
  # The X fonts SDL's message box draws with; a virtual screen has none of its own without them,
  # and the box (a second copy on one folder, a fault report) silently fails to show.
  xfonts-base
  appstream desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
