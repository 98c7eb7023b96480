#!/usr/bin/env bash
# Redraws the screenshots in docs/screenshots with the game's offscreen renderer (no
# display needed): a fresh game's first frames, the small test level, and the test level
# in a resized window. Each run starts from a new saved game in a temporary folder.
# usage: docs/screenshots.sh   (builds into $HARVESTLINE_BUILD_DIR, default build/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export HARVESTLINE_BUILD_DIR="${HARVESTLINE_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" --target harvestline >/dev/null
game="$HARVESTLINE_BUILD_DIR/app/harvestline"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

shot() { # shot NAME [ASSETS] -- game arguments...
  local name="$1" assets="$2"
  shift 2
  env -u HARVESTLINE_ASSETS ${assets:+HARVESTLINE_ASSETS="$assets"} \
    "$game" --store "$work/$name.sqlite" --seed 1 --screenshot "$out/$name.png" "$@" \
    >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
  echo "docs/screenshots/$name.png"
}

# The shipped assets with the test level laid over them, as the integration tests see them.
cp -r "$root/assets" "$work/assets"
cp -r "$root/tests/app/data/." "$work/assets/"

shot new-game "" --frames 30
shot test-level "$work/assets" --frames 120
shot test-level-resized "$work/assets" --frames 120 --size 960x640
