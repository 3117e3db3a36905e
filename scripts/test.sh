#!/usr/bin/env bash
# Bootstraps, builds and runs every test: the plain build's tests (unit, editor,
# host-level, factory, validator, allocations), then the Debug tree (unit and
# editor tests with JUCE's assertions failing them), the ThreadSanitizer tree
# and the AddressSanitizer/fuzzer tree. Editor tests need a display: this script
# starts Xvfb with openbox on it, since JUCE's windows need the window manager.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"

jobs="$(nproc)"

#==============================================================================
# A private X display with a window manager, torn down on exit.
display_pids=()
cleanup() { for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

start_display() {
    local n
    for n in $(seq 91 140); do
        [[ -e "/tmp/.X$n-lock" || -e "/tmp/.X11-unix/X$n" ]] && continue
        Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
        display_pids+=($!)
        for _ in $(seq 1 50); do
            [[ -e "/tmp/.X11-unix/X$n" ]] && break
            sleep 0.1
        done
        export DISPLAY=":$n"
        openbox >/dev/null 2>&1 &
        display_pids+=($!)
        for _ in $(seq 1 50); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            sleep 0.1
        done
        return 0
    done
    echo "no free X display number" >&2
    exit 1
}

#==============================================================================
failed_trees=()

# Runs one build tree's tests; a tree whose ctest fails is named at the end.
run_ctest() {
    local dir="$1"; shift
    ctest --test-dir "$dir" --output-on-failure --timeout 900 "$@" || failed_trees+=("$dir")
}

configure() {
    local dir="$1"; shift
    cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

start_display

# The plain build: the plug-in bundle and every test that runs without a sanitizer.
configure build
cmake --build build -j "$jobs"
run_ctest build -j 4

# Debug: the unit and editor tests with JUCE's assertions and leak detector on,
# each assertion failing the test it fires in (or the process, if outside one).
configure build-debug -DCMAKE_BUILD_TYPE=Debug -DLUMOD_TEST_SET=debug -DLUMOD_LOG_ASSERTIONS=ON
cmake --build build-debug -j "$jobs" --target lumod_debug_tests
run_ctest build-debug -j 4

# ThreadSanitizer: the audio thread against the editor's table copies.
configure build-tsan -DLUMOD_TEST_SET=tsan -DLUMOD_SANITIZERS=thread
cmake --build build-tsan -j "$jobs" --target lumod_tsan_tests
run_ctest build-tsan

# AddressSanitizer with UndefinedBehaviorSanitizer (clang, for libFuzzer):
# the editor's open/close cycles and the saved-state fuzzer.
configure build-asan -DLUMOD_TEST_SET=asan \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    "-DLUMOD_SANITIZERS=address;undefined;fuzzer-no-link"
cmake --build build-asan -j "$jobs" --target lumod_asan_tests
run_ctest build-asan

echo
if ((${#failed_trees[@]})); then
    echo "tests failed in: ${failed_trees[*]}" >&2
    exit 1
fi
echo "every test passed"
