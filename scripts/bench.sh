#!/usr/bin/env bash
# The speed figures of the game against their goals, from one run on this machine.
#
# Builds the benchmarks (Google Benchmark), the bare window program and the program in Release, runs
# every benchmark five times and times the program itself: headless starts, headless autoplay of one
# and ten game-hours from fresh saves (which also count what the game's analytics events cost inside
# the running game), window starts under Xvfb interleaved with starts of a bare window, frames per
# second of real play in a window (`--autoplay`) at 540x960 on two cores and 1080x2340 on all, and
# old binary files read by our reader and by .NET's own under Mono. Each noisy figure is the median of
# several runs, printed with its range. It ends with one table, one row per goal: the figure, its
# reference from this same run, the ratio, the goal and whether it is met. docs/performance.md says
# how to read it.
#
#   scripts/bench.sh [options] [FILTER]
#     --only PARTS     comma-separated parts to run (default all): bench, start, autoplay, window,
#                      fps, oldread. A part's references are measured even when "bench" is left out.
#     --runs N         runs of each short timed figure (starts, window starts; default 5)
#     --hour-runs N    1-game-hour autoplay runs (default 5); --ten-hour-runs N: 10-game-hour runs (3)
#     --fps-runs N     rounds of the two window play runs (default 3); --fps-seconds S: their length (20)
#     --keep           keep the folder of raw results (its path is printed)
#     FILTER           a Google Benchmark regex for the "bench" part (default: every benchmark)
#   BRACKENLY_BENCH_DIR=DIR   the Release build folder (default build/bench)
#   BRACKENLY_JOBS=N          build jobs (default 4)
#   BRACKENLY_BENCH_RUNS=N and BRACKENLY_BENCH_LONG=0 (no 1 and 10 game-hour runs) are still understood.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2; exit "${1:-2}"; }

command="scripts/bench.sh${*:+ $*}"
parts="bench,start,autoplay,window,fps,oldread"
runs=${BRACKENLY_BENCH_RUNS:-5}
hour_runs=5
ten_hour_runs=3
fps_runs=3
fps_seconds=20
keep=0
filter=.
[ "${BRACKENLY_BENCH_LONG:-1}" = 0 ] && hour_runs=0 && ten_hour_runs=0
while [ $# -gt 0 ]; do
  case "$1" in
    --only) parts=${2:?--only needs a list of parts}; shift ;;
    --only=*) parts=${1#--only=} ;;
    --runs) runs=${2:?}; shift ;;
    --hour-runs) hour_runs=${2:?}; shift ;;
    --ten-hour-runs) ten_hour_runs=${2:?}; shift ;;
    --fps-runs) fps_runs=${2:?}; shift ;;
    --fps-seconds) fps_seconds=${2:?}; shift ;;
    --keep) keep=1 ;;
    -h|--help) usage 0 ;;
    -*) echo "bench.sh: unknown option $1" >&2; usage ;;
    *) filter=$1 ;;
  esac
  shift
done
for n in "$runs" "$hour_runs" "$ten_hour_runs" "$fps_runs" "$fps_seconds"; do
  [[ $n =~ ^[0-9]+$ ]] || { echo "bench.sh: counts and seconds must be whole numbers, not \"$n\"" >&2; exit 2; }
done
IFS=, read -r -a wanted <<< "$parts"
for p in "${wanted[@]}"; do
  case "$p" in bench|start|autoplay|window|fps|oldread) ;; *) echo "bench.sh: unknown part \"$p\"" >&2; usage ;; esac
done
want() { [[ ",$parts," == *",$1,"* ]]; }

started=$SECONDS
note() { printf '[bench.sh %s, %3ds] %s\n' "$(date -u +%H:%M:%S)" $((SECONDS - started)) "$*" >&2; }
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

bash scripts/install-deps.sh >/dev/null
dir=${BRACKENLY_BENCH_DIR:-build/bench}
note "building the program and the benchmarks in Release ($dir)"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKENLY_TESTS=OFF -DBRACKENLY_BENCH=ON >/dev/null
cmake --build "$dir" -j "${BRACKENLY_JOBS:-4}" --target bench brackenly >/dev/null
out=$(mktemp -d /tmp/brackenly-bench.XXXXXX)
[ "$keep" = 1 ] || trap 'rm -rf "$out"' EXIT
bin="$dir/src/app/brackenly"
seeded=(--seed 7 --fake-now 2027-01-05T10:00:00)
log() { cat "$1/brackenly.log" 2>/dev/null || true; }

# Google Benchmark: five repetitions of each, every repetition kept so that the table gives the
# median and the range. Without the "bench" part, only the references the chosen parts need run.
run_bench() { # executable, filter
  local exe=$1 name run=()
  name=$(basename "$exe")
  # The window benchmarks need a display.
  [ "$name" = render_bench ] && [ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 540x960x24")
  note "  $name ($2)"
  "${run[@]}" "$exe" --benchmark_filter="$2" --benchmark_repetitions=5 --benchmark_format=json \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json >/dev/null 2>"$out/$name.err" ||
    echo "bench.sh: $name failed; see its rows" >&2
}
if want bench; then
  note "benchmarks, 5 repetitions each"
  for exe in "$dir"/bench/*_bench "$dir"/bench/*/*_bench; do
    if [ -x "$exe" ]; then run_bench "$exe" "$filter"; fi
  done
else
  refs_core="" refs_battle="" refs_analytics=""
  want start && refs_core="BM_ReadBalancingDocument"
  want autoplay && refs_battle="BM_AutoplayGameSecondsPerWallSecond" && refs_analytics="ManagerLogEvent/"
  if [ -n "$refs_core$refs_battle$refs_analytics" ]; then note "the references of the chosen parts"; fi
  if [ -n "$refs_core" ]; then run_bench "$dir/bench/core_bench" "$refs_core"; fi
  if [ -n "$refs_battle" ]; then run_bench "$dir/bench/battle_bench" "$refs_battle"; fi
  if [ -n "$refs_analytics" ]; then run_bench "$dir/bench/analytics_bench" "$refs_analytics"; fi
fi
touch "$out/runs.txt"

# Headless start to the first frame: short runs from fresh data folders.
if want start; then
  note "headless start, $runs runs"
  for i in $(seq "$runs"); do
    d="$out/start-$i"
    "$bin" --headless --autoplay --seconds 1 "${seeded[@]}" --data-dir "$d" >/dev/null 2>&1 || true
    log "$d" | grep -o 'First frame shown [0-9.]* ms' | sed 's/^/start /' >> "$out/runs.txt" || true
  done
fi

# Headless autoplay from fresh saves, one and ten game-hours: game-seconds per wall second, the CPU
# time, and the game's own count of what its analytics events cost (AnalyticsManager::LogEvent).
if want autoplay; then
  for spec in "1 $hour_runs" "10 $ten_hour_runs"; do
    read -r hours n <<< "$spec"
    for i in $(seq "$n"); do
      note "headless autoplay, $hours game-hour(s), run $i of $n"
      d="$out/autoplay-$hours-$i"
      mkdir -p "$d"
      /usr/bin/time -f '%U %S' -o "$d/cpu" "$bin" --headless --autoplay --seconds $((hours * 3600)) "${seeded[@]}" \
        --data-dir "$d" >/dev/null 2>&1 || true
      { log "$d" | grep -o '([0-9]* per wall second)\|Analytics events: .*' || true; } | sed "s/^/autoplay$hours /" >> "$out/runs.txt"
      if [ -s "$d/cpu" ]; then sed "s/^/autoplay$hours cpu /" "$d/cpu" >> "$out/runs.txt"; fi
    done
  done
fi

if (want window || want fps) && ! command -v xvfb-run >/dev/null; then
  echo "bench.sh: xvfb-run is missing; the window rows are left out" >&2
elif want window || want fps; then
  # The program's pictures and sounds come from its cache after the first window run, as for a player.
  export BRACKENLY_CACHE_DIR="$out/cache"
  note "a first window run to fill the cache"
  xvfb-run -a -s "-screen 0 540x960x24" "$bin" --seconds 1 --data-dir "$out/window-warm" >/dev/null 2>&1 || true
fi
if want window && command -v xvfb-run >/dev/null; then
  # The window's start against a bare window that only clears and swaps, interleaved.
  note "window starts against the bare window, $runs rounds"
  for i in $(seq "$runs"); do
    d="$out/window-$i"
    xvfb-run -a -s "-screen 0 540x960x24" "$bin" --seconds 0.02 --data-dir "$d" >/dev/null 2>&1 || true
    log "$d" | grep -o 'First frame shown [0-9.]* ms' | sed 's/^/window /' >> "$out/runs.txt" || true
    xvfb-run -a -s "-screen 0 540x960x24" "$dir/bench/bare_window" 30 540 960 2>/dev/null |
      sed 's/^/bare /' >> "$out/runs.txt" || true
  done
fi
if want fps && command -v xvfb-run >/dev/null; then
  # Frames per second in real play (the built-in player in a window): 540x960 on two cores, 1080x2340
  # on all. The software rasteriser starts one drawing thread per core it may use unless LP_NUM_THREADS
  # says otherwise; the CPU time of all threads per frame is kept beside the rate, as it moves less
  # with the machine's load. The reference is the bare window's clear-and-swap rate at the same size
  # on the same cores.
  play() { # name, cores ("" for all), width, height, round
    local d="$out/play-$1-$5" pin=()
    [ -n "$2" ] && pin=(taskset -c "$2")
    printf '{"windowWidth": %d, "windowHeight": %d}\n' "$3" "$4" > "$out/play-$1.json"
    mkdir -p "$d"
    # The game is seeded, so every round plays the same A/B groups and prices. Only the program is held
    # to the cores, as the goal says; the X server runs where it likes.
    xvfb-run -a -s "-screen 0 ${3}x${4}x24" /usr/bin/time -f '%U %S' -o "$d/cpu" "${pin[@]}" "$bin" --autoplay \
      --seconds "$fps_seconds" --seed 7 --fake-now 2027-01-05T10:00:00 --settings "$out/play-$1.json" \
      --data-dir "$d" >/dev/null 2>&1 || true
    log "$d" | grep -o 'stopped after [0-9.]* s of game time and [0-9]* frames' | sed "s/^/play $1 /" >> "$out/runs.txt" || true
    if [ -s "$d/cpu" ]; then sed "s/^/cpu $1 /" "$d/cpu" >> "$out/runs.txt"; fi
    xvfb-run -a -s "-screen 0 ${3}x${4}x24" "${pin[@]}" "$dir/bench/bare_window" 300 "$3" "$4" 2>/dev/null |
      sed "s/^/swap $1 /" >> "$out/runs.txt" || true
  }
  for i in $(seq "$fps_runs"); do
    note "play in a window, round $i of $fps_runs: 540x960 on cores 0,1, then 1080x2340 (${fps_seconds} s each)"
    play small 0,1 540 960 "$i"
    play large "" 1080 2340 "$i"
  done
fi

# Old files (old saves, the analytics client's files) read by our reader and by the platform's own
# binary serialiser under Mono, on the same files, in three interleaved runs: both programs read the
# file from memory into its whole object graph, 0.2 s of warm-up, the median of five 0.2 s rounds.
if want oldread; then
  if command -v mono >/dev/null && command -v mcs >/dev/null && [ -x "$dir/bench/old_file_read" ]; then
    m="$out/mono-read"
    mkdir -p "$m"
    old_files=(graph:"$PWD/tests/core/data/legacy/fixtures/midgame.bin" graph:"$PWD/tests/core/data/legacy/fixtures/lategame.bin"
               dict:"$PWD/tests/engine/nrbf/fixtures/user_properties.bin"
               list:"$m/event_log_10.bin" list:"$m/event_log_1000.bin" list:"$m/event_log_10000.bin")
    rounds=3
    if ! { mcs -nologo -target:library -out:"$m/Brackenly.dll" tools/old-save-fixtures/OldRecords.cs &&
           mcs -nologo -target:library -out:"$m/nrbf-fixtures.dll" tools/nrbf-fixtures/GraphTypes.cs &&
           mcs -nologo -out:"$m/mono-read.exe" -r:"$m/Brackenly.dll" -r:"$m/nrbf-fixtures.dll" bench/nrbf/MonoRead.cs &&
           mono "$m/mono-read.exe" write "$m"; } >/dev/null; then
      echo "bench.sh: the Mono reference for the old-file reads could not be built; those rows are left out" >&2
      rounds=0
    fi
    for i in $(seq "$rounds"); do
      note "old files, ours and Mono's reader, round $i of $rounds"
      "$dir/bench/old_file_read" "${old_files[@]}" | sed 's/^/oldread ours /' >> "$out/runs.txt" || true
      # The same with the C library's allocator keeping freed memory, as Mono's collector keeps its heap.
      GLIBC_TUNABLES=glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=33554432 \
        "$dir/bench/old_file_read" "${old_files[@]}" | sed 's/^/oldread warm /' >> "$out/runs.txt" || true
      (cd "$m" && mono mono-read.exe time "${old_files[@]}") | sed 's/^/oldread mono /' >> "$out/runs.txt" || true
    done
  else
    echo "bench.sh: mono, mcs or old_file_read is missing; the old-file rows are left out" >&2
  fi
fi

note "done"
python3 scripts/bench_table.py "$out" --load-before "$load_before" --load-after "$(cut -d' ' -f1-3 /proc/loadavg)" \
  --seconds $((SECONDS - started)) --command "$command" --parts "$parts"
if [ "$keep" = 1 ]; then echo "raw results kept in $out"; fi
exit 0
