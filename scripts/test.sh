#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors and runs every test, then
# builds the tests again with AddressSanitizer and UndefinedBehaviorSanitizer and runs them too.
# BRACKENLY_SKIP_SANITIZE=1 skips the second pass (for a quick local run); BRACKENLY_JOBS=N limits the
# parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${BRACKENLY_JOBS:-$(nproc)}
# Line tables are all the debug information a failing test's stack trace needs; full debug information
# makes the compiler's and linker's work about a fifth larger, which a 2-core machine feels.
lines_only="-g1"
# Every build here compiles each library as a few large units (CMake's unity build): the same code in
# about a third of the compiler's time, which is what lets a 2-core machine run all of this. Day-to-day
# builds (scripts/run.sh, build/dev) compile file by file, so a missing include still shows there.
unity="-DCMAKE_UNITY_BUILD=ON"
# Each stage says when it starts, so that a slow run shows where its time went.
started=$(date +%s)
stage() { echo "test.sh: $1 ($(( $(date +%s) - started )) s in)"; }

stage "build/test: configure and build"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRACKENLY_WERROR=ON "$unity" \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $lines_only -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $lines_only -DNDEBUG"
cmake --build build/test -j "$jobs"
# The style and static checks (scripts/lint.sh): the format (.clang-format) and clang-tidy's bugprone and
# performance checks (.clang-tidy) over build/test's units. BRACKENLY_FORMAT_CHECK=0 or BRACKENLY_TIDY=0
# skips one for a quick local run.
if [ "${BRACKENLY_FORMAT_CHECK:-1}" = "1" ]; then stage "format check"; bash scripts/lint.sh --format-check; fi
if [ "${BRACKENLY_TIDY:-1}" = "1" ]; then
  stage "clang-tidy"
  BRACKENLY_JOBS=$jobs bash scripts/lint.sh --tidy build/test
fi
stage "build/test: ctest"
ctest --test-dir build/test --output-on-failure -j "$jobs"
# A few game-hours of unattended play with the long-run checks (scripts/soak.sh 24 is the full run).
stage "soak"
bash scripts/soak.sh "${BRACKENLY_SOAK_HOURS:-3}" build/test/src/app/brackenly
# Every loader of a file from the device against hostile input, BRACKENLY_FUZZ_SECONDS each (0 skips).
if [ "${BRACKENLY_FUZZ_SECONDS:-30}" != "0" ]; then
  stage "fuzz: build and run"
  BRACKENLY_FUZZ_UNITY=1 BRACKENLY_FUZZ_BUILD=build/fuzz bash scripts/fuzz.sh "${BRACKENLY_FUZZ_SECONDS:-30}"
fi

# The browser build (preset "web", in build/web) and its test: the tutorial played by touch in
# headless Chromium. Skipped only where emscripten is missing (install-deps.sh installs it).
if command -v emcc >/dev/null 2>&1; then
  stage "web: configure and build"
  NODE_PATH=/usr/share/nodejs cmake --preset web "$unity"
  NODE_PATH=/usr/share/nodejs cmake --build --preset web -j "$jobs"
  stage "web: ctest"
  ctest --test-dir build/web --output-on-failure
else
  echo "test.sh: emscripten is not installed: the browser build and its test are skipped"
fi

if [ "${BRACKENLY_SKIP_SANITIZE:-0}" != "1" ]; then
  stage "build/asan: configure and build"
  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRACKENLY_WERROR=ON -DBRACKENLY_SANITIZE=ON "$unity" \
        -DBRACKENLY_BENCH=OFF "-DCMAKE_CXX_FLAGS_DEBUG=$lines_only" "-DCMAKE_C_FLAGS_DEBUG=$lines_only"
  cmake --build build/asan -j "$jobs"
  stage "build/asan: ctest"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure -j "$jobs"
fi
stage "all passed"
