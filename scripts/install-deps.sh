#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; apt-get runs only when one is missing.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libxerces-c-dev libantlr3c-dev antlr3
  libpng-dev zlib1g-dev libtinyxml-dev libsndfile1-dev
  # The graphics kit: cairo, FreeType, fontconfig, the DejaVu fonts and stb_image.
  libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core libstb-dev
  # The AppKit stand-in's OpenGL contexts: OSMesa, and GLU for the OpenGL widgets.
  libosmesa6-dev libglu1-mesa-dev
)

# `--fuzz` (scripts/fuzz.sh): clang with its libFuzzer and sanitizer runtimes as well.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
