#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with CTest.
# Extra arguments go to ctest (for example: -R Store).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${HARVESTLINE_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
jobs="${HARVESTLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cd "$build"
exec ctest --output-on-failure --parallel "$jobs" --timeout 600 "$@"
