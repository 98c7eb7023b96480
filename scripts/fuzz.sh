#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ as libFuzzer binaries with clang (with
# AddressSanitizer and UndefinedBehaviorSanitizer) into build-fuzz/ (or $HARVESTLINE_FUZZ_DIR)
# and runs each for a while over a copy of its corpus.
#   scripts/fuzz.sh [seconds per target, default 300] [target...]
# New inputs go to build-fuzz/corpus/<name>/; crashes to build-fuzz/findings/<name>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HARVESTLINE_FUZZ_DIR:-$root/build-fuzz}"
seconds="${1:-300}"
shift || true

# clang and its runtime libraries are needed for this script only, not for the game.
missing=()
for package in clang-14 libclang-rt-14-dev; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "fuzz: installing ${missing[*]}" >&2
  if [[ $(id -u) -eq 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
  else
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi
"$root/scripts/deps.sh"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DHARVESTLINE_FUZZ=ON -DHARVESTLINE_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=$flags -Wno-error" "-DCMAKE_C_FLAGS=$flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
fi
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for source in "$root"/tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
  done
fi
jobs="${HARVESTLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/%/_fuzz}"

status=0
for name in "${targets[@]}"; do
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  echo "fuzz: $name for $seconds s"
  "$build/tests/fuzz/${name}_fuzz" "$build/corpus/$name" "$root/tests/fuzz/corpus/$name" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$build/findings/$name/" -print_final_stats=1 >"$build/$name.log" 2>&1 || status=$?
  tail -n 12 "$build/$name.log"
done
exit "$status"
