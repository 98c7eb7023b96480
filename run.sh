#!/usr/bin/env bash
# Installs what is missing, builds, and runs Harvest Line. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/deps.sh"
# The build shows its progress (the first one takes a few minutes).
echo "run.sh: building the game in ${HARVESTLINE_BUILD_DIR:-$root/build}" >&2
"$root/scripts/build.sh" --target harvestline >&2
exec "${HARVESTLINE_BUILD_DIR:-$root/build}/app/harvestline" "$@"
