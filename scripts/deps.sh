#!/usr/bin/env bash
# Installs the Debian packages Harvest Line needs to build, test and run.
# Quick and silent when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev libsqlite3-dev
  nlohmann-json3-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev libexpat1-dev
  fonts-dejavu-core libgl1-mesa-dri libegl1
  # for the tests: a real window on a virtual X server driven by synthetic input, and the
  # desktop entry's and AppStream metainfo's validators
  xvfb xdotool desktop-file-utils appstream
)

missing=()
for package in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "deps: installing ${missing[*]}" >&2
install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  "${install[@]}" >/dev/null
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq >/dev/null
  sudo DEBIAN_FRONTEND=noninteractive "${install[@]}" >/dev/null
else
  echo "deps: missing packages; run as root:" >&2
  echo "  apt-get update && ${install[*]}" >&2
  exit 1
fi
