#!/usr/bin/env bash
# Redraws the screenshots in docs/screenshots with the game's offscreen renderer (no
# display needed): a fresh game's first frames, the stage after 10, 25 and 60 minutes of
# autoplay, the whole stage bought, and the 25-minute game in a landscape window. Every run plays on a saved game in a temporary folder.
# usage: docs/screenshots.sh   (builds into $HARVESTLINE_BUILD_DIR, default build/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export HARVESTLINE_BUILD_DIR="${HARVESTLINE_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" --target harvestline harvestline-sim >/dev/null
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

shot new-game "" --frames 30

# Games the autoplay has played for so many simulated minutes, then drawn from their saves.
played() { # played NAME MINUTES -- extra game arguments...
  local name="$1" minutes="$2"
  shift 2
  env -u HARVESTLINE_ASSETS "$HARVESTLINE_BUILD_DIR/app/harvestline-sim" autoplay --seed 1 --minutes "$minutes" \
    --store "$work/$name.sqlite" >/dev/null
  shot "$name" "" --frames 60 "$@"
}
played minutes-10 10
played minutes-25 25
played minutes-60 60
# The whole stage bought (the game opens at the player's start, by the farm).
played complete 120
# The 25-minute game again, in a landscape window.
for file in "$work"/minutes-25.sqlite*; do cp "$file" "$work/landscape${file#"$work"/minutes-25}"; done
shot landscape "" --frames 60 --size 1280x720
