#!/usr/bin/env bash
# The code's style and static checks.
#
#   scripts/lint.sh --format-check        clang-format (.clang-format) over every tracked C++ file: fails
#                                         on any file that formatting would change, and names it
#   scripts/lint.sh --tidy [BUILD_DIR]    clang-tidy (.clang-tidy: bugprone-*, performance-*) over the
#                                         sources in src/ and tools/, with BUILD_DIR's compile database
#                                         (default build/test, configured and built: some headers are
#                                         generated); every finding fails
#
# Both may be given; BRACKENLY_JOBS=N limits the parallel clang-tidy runs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

format=0
tidy=0
build=build/test
while [ $# -gt 0 ]; do
  case $1 in
    --format-check) format=1 ;;
    --tidy)
      tidy=1
      if [ $# -gt 1 ] && [ "${2#--}" = "$2" ]; then build=$2; shift; fi
      ;;
    *) echo "usage: scripts/lint.sh [--format-check] [--tidy [BUILD_DIR]]" >&2; exit 2 ;;
  esac
  shift
done
if [ $format = 0 ] && [ $tidy = 0 ]; then
  echo "usage: scripts/lint.sh [--format-check] [--tidy [BUILD_DIR]]" >&2; exit 2
fi
jobs=${BRACKENLY_JOBS:-$(nproc)}

if [ $format = 1 ]; then
  start=$(date +%s)
  mapfile -t files < <(git ls-files -- 'src/*' 'tests/*' 'tools/*' 'bench/*' 'fuzz/*' |
                       grep -E '\.(cpp|cc|h|hpp|inl)$')
  # --dry-run -Werror: a file that needs formatting is an error naming the file and line.
  if ! printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$jobs" clang-format --dry-run -Werror; then
    echo "lint: clang-format would change the files above (apply with: clang-format -i FILE)" >&2
    exit 1
  fi
  echo "lint: ${#files[@]} files formatted as .clang-format says ($(( $(date +%s) - start )) s)"
fi

if [ $tidy = 1 ]; then
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: $build/compile_commands.json is missing: configure and build $build first" >&2
    exit 1
  fi
  start=$(date +%s)
  root=$(pwd)
  log=$build/clang-tidy.log
  # Only the game's own sources: the file pattern picks them from the compile database (tests, benchmarks
  # and fuzz targets are left out), and .clang-tidy's header filter keeps findings to the game's headers.
  # A unity build's units are CMake's generated files that include the sources: those are checked, with
  # the sources as their "headers", and the including of .cpp files is what such a unit is.
  pattern="^$root/(src|tools)/.*\.cpp$"
  extra=(-extra-arg=-Wno-unknown-warning-option)
  if grep -Eq '^CMAKE_UNITY_BUILD:[A-Z]+=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    build_rel=$(realpath --relative-to="$root" "$build")
    pattern="^$root/((src|tools)/.*\.cpp|$build_rel/(src|tools)/.*\.cxx)$"
    extra+=(-checks=-bugprone-suspicious-include -header-filter="^$root/(src|tools)/")
  fi
  if ! run-clang-tidy -p "$build" -j "$jobs" -quiet "${extra[@]}" "$pattern" >"$log" 2>&1; then
    grep -E -A3 '(warning|error): ' "$log" | grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated' >&2 ||
      tail -n 40 "$log" >&2
    echo "lint: clang-tidy found problems (the whole output is in $log)" >&2
    exit 1
  fi
  echo "lint: clang-tidy clean over src/ and tools/ ($(( $(date +%s) - start )) s, $jobs at a time)"
fi
