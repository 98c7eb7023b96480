#!/usr/bin/env bash
# Configures (once) and builds Harvest Line into build/ (or $HARVESTLINE_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HARVESTLINE_BUILD_DIR:-$root/build}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  echo "build.sh: configuring $build" >&2
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
jobs="${HARVESTLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake --build "$build" --parallel "$jobs" "$@"
