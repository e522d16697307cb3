#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer,
# the loaders instrumented too) and runs each over its seed corpus for a bounded time. Fails on any
# crash, hang, leak or memory blow-up and leaves the reproducer in <build>/findings/<target>/.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     default: 30 seconds, every target
#
# BRACKENLY_JOBS=N limits the parallel build jobs (default: every core); BRACKENLY_FUZZ_BUILD names the
# build folder (default build-fuzz). New inputs that the runs discover stay in <build>/corpus/<target>/;
# fuzz/corpus/ holds the small committed seeds.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(nrbf_reader old_save saved_game static_data analytics_user_properties analytics_event_log preferences
           settings record_files device_id)
fi
jobs=${BRACKENLY_JOBS:-$(nproc)}
build=${BRACKENLY_FUZZ_BUILD:-build-fuzz}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"

# BRACKENLY_FUZZ_UNITY=1 compiles each library as a few large units (faster; the CI does).
unity=()
if [ "${BRACKENLY_FUZZ_UNITY:-0}" = "1" ]; then unity=(-DCMAKE_UNITY_BUILD=ON); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${unity[@]}" \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DBRACKENLY_FUZZ=ON -DBRACKENLY_TESTS=OFF -DBRACKENLY_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One target per core at a time: each run is one process with its own corpus and findings.
run_target() {
  local target=$1 seeds=fuzz/corpus/$1 work=$build/corpus/$1 findings=$build/findings/$1
  mkdir -p "$work" "$findings"
  local dict=()
  case $target in saved_game|static_data|preferences|settings|record_files) dict=(-dict=fuzz/json.dict) ;; esac
  "$build/fuzz/fuzz_$target" "$work" "$seeds" "${dict[@]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
      >"$build/findings/$target.log" 2>&1
}
declare -A pids=()
failed=()
report() {
  local target=$1
  if wait "${pids[$target]}"; then
    echo "== $target: $(grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$build/findings/$target.log" | tr '\n' ' ')"
  else
    failed+=("$target")
    echo "== $target: FAILED"
    tail -n 40 "$build/findings/$target.log"
  fi
}
echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
running=()
for target in "${targets[@]}"; do
  if [ ${#running[@]} -ge "$jobs" ]; then
    report "${running[0]}"
    running=("${running[@]:1}")
  fi
  run_target "$target" &
  pids[$target]=$!
  running+=("$target")
done
for target in "${running[@]}"; do report "$target"; done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (reproducers in $build/findings/)" >&2
  exit 1
fi
echo "no crash, hang or leak in ${#targets[@]} targets"
