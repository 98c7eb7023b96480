#!/usr/bin/env bash
# The include roots follow the floors: with the roots the gameplay floor's library sees
# (its own and those of the libraries it links), one of its headers compiles, and a header
# of the floor above it is not found.
# usage: tests/layers/include_roots_test.sh COMPILER BUILD_DIR
set -euo pipefail
compiler="$1"
roots="$2/include-roots"
flags=(-std=c++20 -fsyntax-only -x c++ -)
for folder in gameplay contracts shell monetization framework platform; do
  flags+=(-I "$roots/$folder")
done
fail() { echo "include roots test: $1"; exit 1; }

"$compiler" "${flags[@]}" <<<'#include "gameplay/items/Item.h"' || fail "a header of the floor itself does not compile"
set +e
output="$("$compiler" "${flags[@]}" <<<'#include "production/money/Money.h"' 2>&1)"
status=$?
set -e
[[ $status -ne 0 ]] || fail "a header of a higher floor compiled"
grep -q 'production/money/Money.h' <<<"$output" || { echo "$output"; fail "the failure does not name the header"; }
