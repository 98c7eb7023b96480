#!/usr/bin/env bash
# Redraws the screenshots in docs/screenshots with the game's offscreen renderer (no
# display needed): a fresh game's first frames, the stage after 25 minutes of autoplay,
# that game in a landscape window, and the screens around play. Every run plays on a
# saved game in a temporary folder.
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

# A game the autoplay has played for 25 simulated minutes, then drawn from its save.
env -u HARVESTLINE_ASSETS "$HARVESTLINE_BUILD_DIR/app/harvestline-sim" autoplay --seed 1 --minutes 25 \
  --store "$work/mid-game.sqlite" >/dev/null
for file in "$work"/mid-game.sqlite*; do cp "$file" "$work/mid-game-resized${file#"$work"/mid-game}"; done
shot mid-game "" --frames 60
shot mid-game-resized "" --frames 60 --size 960x640

# Coins in flight from the player to the cash counter, drawn by the game's test of them.
"$root/scripts/build.sh" --target game_tests >/dev/null
HARVESTLINE_SCREENSHOT_DIR="$out" HARVESTLINE_NO_DIALOGS=1 \
  "$HARVESTLINE_BUILD_DIR/tests/game_tests" --gtest_filter='FlyingCoinsScreenshotTest.*' >"$work/flying-coins.log" 2>&1 ||
  { cat "$work/flying-coins.log" >&2; exit 1; }
echo "docs/screenshots/flying-coins.png"

# The lobby, the pause panel and the settings, drawn by the game's test of them.
HARVESTLINE_SCREENSHOT_DIR="$out" HARVESTLINE_NO_DIALOGS=1 \
  "$HARVESTLINE_BUILD_DIR/tests/game_tests" --gtest_filter='MenuScreensScreenshotTest.*' >"$work/menu-screens.log" 2>&1 ||
  { cat "$work/menu-screens.log" >&2; exit 1; }
echo "docs/screenshots/lobby.png docs/screenshots/pause-panel.png docs/screenshots/settings.png"
