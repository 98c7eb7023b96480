#!/usr/bin/env bash
# Builds Harvest Line with AddressSanitizer and UndefinedBehaviorSanitizer into its own
# folder (build-sanitize/, or $HARVESTLINE_SANITIZE_DIR) and runs the whole suite there.
# Any sanitizer report fails the test that caused it. Leaks inside the system's GL driver
# (not ours to fix) are suppressed by scripts/sanitize/lsan.supp; nothing else is.
# Extra arguments go to ctest (for example: -R Store).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HARVESTLINE_SANITIZE_DIR:-$root/build-sanitize}"
"$root/scripts/deps.sh"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# GCC 12 warns of maybe-uninitialized values inside <regex> only when sanitizing (its
# instrumentation hides the initialisation from the warning's analysis); a false positive,
# so it stays a warning in this build and an error everywhere else.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHARVESTLINE_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=$flags -Wno-error=maybe-uninitialized" "-DCMAKE_C_FLAGS=$flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
fi
jobs="${HARVESTLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake --build "$build" --parallel "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize/lsan.supp:print_suppressions=0"
# The GL loader unloads the system's GL driver when a context goes; what the driver keeps
# for itself is then reported as leaked from an unknown module, which no suppression can
# name. Loaded up front, the driver stays resident and its memory stays its own.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
if [[ -n "$driver" ]]; then
  export LD_PRELOAD="$driver${LD_PRELOAD:+ $LD_PRELOAD}"
  ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
started=$(date +%s)
status=0
ctest --output-on-failure --parallel "$jobs" --timeout 1800 "$@" || status=$?
echo "sanitize.sh: suite finished in $(( $(date +%s) - started )) s with status $status"
exit "$status"
