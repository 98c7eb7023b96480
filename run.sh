#!/usr/bin/env bash
# Installs what is missing, builds, and runs Harvest Line. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" --target harvestline >/dev/null
exec "${HARVESTLINE_BUILD_DIR:-$root/build}/app/harvestline" "$@"
