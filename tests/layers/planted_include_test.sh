#!/usr/bin/env bash
# The layer check itself: a small tree of its own with includes that reach up a layer and up
# one of the game's floors, third-party headers above the engine layer and allowed includes;
# the check must fail naming exactly the offending lines, and pass once they are gone.
# usage: tests/layers/planted_include_test.sh REPOSITORY_ROOT
set -euo pipefail
repository="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/platform/core" "$tree/framework" "$tree/gameplay"
cp "$repository/scripts/layers.conf" "$tree/scripts/"
printf '#include "platform/core/World.h"\n#include "gameplay/core/GameManager.h"\n#include <vector>\n' >"$tree/platform/core/World.cpp"
printf '#include "framework/A.h"\n#include "platform/core/World.h"\n\n#include <SDL.h>\n' >"$tree/framework/A.cpp"
printf '#include "framework/A.h"\n#include "Local.h"\n#include <nlohmann/json.hpp>\n#include "contracts/IUnlockable.h"\n#include "production/money/Money.h"\n' >"$tree/gameplay/Game.cpp"

set +e
output="$("$repository/scripts/check-layers.sh" "$tree" 2>&1)"
status=$?
set -e
fail() { echo "planted include test: $1"; echo "$output"; exit 1; }
[[ $status -eq 1 ]] || fail "expected exit 1, got $status"
grep -q '^platform/core/World.cpp:2: platform/ may not include "gameplay/core/GameManager.h"' <<<"$output" || fail "upward include not named"
grep -q '^framework/A.cpp:4: framework/ may not include <SDL.h>' <<<"$output" || fail "third-party header not named"
grep -q '^gameplay/Game.cpp:3: gameplay/ may not include <nlohmann/json.hpp>' <<<"$output" || fail "third-party header in the game not named"
grep -q '^gameplay/Game.cpp:5: gameplay/ may not include "production/money/Money.h"' <<<"$output" || fail "a higher floor not named"
[[ $(grep -c 'may not include' <<<"$output") -eq 4 ]] || fail "allowed includes were named too"

sed -i '2d' "$tree/platform/core/World.cpp"
sed -i '4d' "$tree/framework/A.cpp"
sed -i -e '5d' -e '3d' "$tree/gameplay/Game.cpp"
"$repository/scripts/check-layers.sh" "$tree" >/dev/null || fail "a clean tree fails"
echo "planted include test: the check names each planted include and passes a clean tree"
