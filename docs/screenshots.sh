#!/usr/bin/env bash
# Redraws the screenshots in docs/screenshots with the game's offscreen renderer (no
# display needed): a fresh game's first frames, the stage after 10, 25 and 60 minutes of
# autoplay, the whole stage bought, the bakery's interior in that game, the 25-minute game
# in a landscape window, the icons of the item types and the buttons, an
# interstitial advert's card, a rewarded offer's panel, and the pictures the game's own
# tests draw (flying coins, the tutorial, the leaderboard, the lobby, the pause panel and
# the settings). Every run plays on a saved game in a temporary folder.
# usage: docs/screenshots.sh   (builds into $HARVESTLINE_BUILD_DIR, default build/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export HARVESTLINE_BUILD_DIR="${HARVESTLINE_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" --target harvestline harvestline-sim game_tests >/dev/null
game="$HARVESTLINE_BUILD_DIR/app/harvestline"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

shot() { # shot NAME [ASSETS] -- game arguments...
  local name="$1" assets="$2"
  shift 2
  env -u HARVESTLINE_ASSETS ${assets:+HARVESTLINE_ASSETS="$assets"} \
    "$game" --store "$work/$name.sqlite" --no-analytics --seed 1 --screenshot "$out/$name.png" "$@" \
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
# The whole stage again, the player standing inside the bakery among its lines and counters.
for file in "$work"/complete.sqlite*; do cp "$file" "$work/sector-bakery${file#"$work"/complete}"; done
python3 - "$work/sector-bakery.sqlite" <<'PY'
import sqlite3, sys
store = sqlite3.connect(sys.argv[1])
store.execute("UPDATE entries SET value = '36 0 -6.5' WHERE key = 'playerSpot'")
store.commit()
PY
shot sector-bakery "" --frames 60
# The 25-minute game again, in a landscape window.
for file in "$work"/minutes-25.sqlite*; do cp "$file" "$work/landscape${file#"$work"/minutes-25}"; done
shot landscape "" --frames 60 --size 1280x720

# An interstitial advert's card: the stand-in ad network shows its first one by itself.
HARVESTLINE_AD_PREVIEW=interstitial shot ad-interstitial "" --frames 120

# A rewarded offer's panel: a copy of the assets where the second cow pen's offer area is
# already shown and the player starts on it.
cp -r "$root/assets" "$work/offer-assets"
python3 - "$work/offer-assets/Scenes/Level0.json" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read()
text = text.replace('{"name": "Player", "template": "Player/Player",',
                    '{"name": "Player", "template": "Player/Player", "position": [-15, 0, 27],', 1)
offer = text.index('"name": "SecondCowPenOffer"')
hidden = text.index('"_isVisible": false', offer)
text = text[:hidden] + '"_isVisible": true' + text[hidden + len('"_isVisible": false'):]
open(path, 'w').write(text)
PY
shot rewarded-offer "$work/offer-assets" --frames 120

# Pictures drawn by the game's own tests of what they show, which keep their frame when told where.
"$root/scripts/build.sh" --target game_tests platform_tests >/dev/null
test_shot() { # test_shot NAME TEST_FILTER
  HARVESTLINE_SCREENSHOT_DIR="$out" HARVESTLINE_NO_DIALOGS=1 \
    "$HARVESTLINE_BUILD_DIR/tests/game_tests" --gtest_filter="$2" >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log" >&2; exit 1; }
  echo "docs/screenshots/$1.png"
}
# The icons of the twenty item types and of the screens' buttons, drawn from shapes.
HARVESTLINE_SCREENSHOT_DIR="$out" "$HARVESTLINE_BUILD_DIR/tests/platform_tests" --gtest_filter='UIIconSheetTest.*' \
  >"$work/icons.log" 2>&1 || { cat "$work/icons.log" >&2; exit 1; }
echo "docs/screenshots/icons-items.png docs/screenshots/icons-shell.png"
# Coins in flight from the player to the cash counter.
test_shot flying-coins 'FlyingCoinsScreenshotTest.*'
# The tutorial's marker over the first purchase and the arrow at the player's feet.
test_shot tutorial 'TutorialScreenshotTest.*'
# The leaderboard over the real stage, two seconds into the player's climb.
test_shot leaderboard 'LeadboardGameTest.*'
# The lobby, the pause panel and the settings (one test draws the three).
test_shot lobby 'MenuScreensScreenshotTest.*'
echo "docs/screenshots/pause-panel.png docs/screenshots/settings.png"
