#!/usr/bin/env bash
# Builds the benchmarks in Release, runs every one (5 repetitions, medians) and timed runs of the
# program itself (headless start and play speed, the window's start against a bare window, frames per
# second in real play), and prints one table with the machine's core count and one of each figure
# against its floor from the same run. docs/performance.md holds the last tables and how to read them.
#   scripts/bench.sh [FILTER]   (FILTER: a Google Benchmark regex, default all)
#   BRACKENLY_BENCH_DIR=DIR (default build/bench) the Release build folder to use;
#   BRACKENLY_BENCH_RUNS=N (default 5) timed runs of each; BRACKENLY_BENCH_LONG=0 skips the 1 and 10
#   game-hour runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
dir=${BRACKENLY_BENCH_DIR:-build/bench}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKENLY_TESTS=OFF -DBRACKENLY_BENCH=ON >/dev/null
cmake --build "$dir" -j "${BRACKENLY_JOBS:-6}" --target bench brackenly >/dev/null
out=$(mktemp -d /tmp/brackenly-bench.XXXXXX)
filter=${1:-.}
for exe in "$dir"/bench/*_bench "$dir"/bench/*/*_bench; do
  [ -x "$exe" ] || continue
  run=()
  # The window benchmarks need a display.
  [ "$(basename "$exe")" = render_bench ] && [ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 540x960x24")
  "${run[@]}" "$exe" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
         --benchmark_format=json --benchmark_out="$out/$(basename "$exe").json" --benchmark_out_format=json >/dev/null
done

# Old files (an old save, the analytics client's files) read by our reader and by the platform's own
# binary serialiser under Mono, on the same files, in three interleaved runs: both programs read the
# file from memory into its whole object graph, 0.2 s of warm-up, the median of five 0.2 s rounds.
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
         mono "$m/mono-read.exe" write "$m"; }; then
    echo "bench.sh: the Mono reference for the old-file reads could not be built; those rows are left out" >&2
    rounds=0
  fi
  for i in $(seq "$rounds"); do
    "$dir/bench/old_file_read" "${old_files[@]}" | sed 's/^/oldread ours /' >> "$out/runs.txt" || true
    # The same with the C library's allocator keeping freed memory, as Mono's collector keeps its
    # heap between reads: the difference is the kernel handing the pages back at every read.
    GLIBC_TUNABLES=glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=33554432 \
      "$dir/bench/old_file_read" "${old_files[@]}" | sed 's/^/oldread warm /' >> "$out/runs.txt" || true
    (cd "$m" && mono mono-read.exe time "${old_files[@]}") | sed 's/^/oldread mono /' >> "$out/runs.txt" || true
  done
fi

# Timed runs of the program: start-up to the first frame and game-seconds per wall second, headless.
bin="$dir/src/app/brackenly"
runs=${BRACKENLY_BENCH_RUNS:-5}
for i in $(seq "$runs"); do
  d="$out/run-$i"
  "$bin" --headless --autoplay --seconds 600 --data-dir "$d" >/dev/null 2>&1 || true
  grep -h -o 'First frame shown [0-9.]* ms\|([0-9]* per wall second)' "$d/brackenly.log" >> "$out/runs.txt" || true
done
# Longer headless play from a fresh save: one and ten game-hours (BRACKENLY_BENCH_LONG=0 skips them).
if [ "${BRACKENLY_BENCH_LONG:-1}" != 0 ]; then
  for hours in 1 10; do
    d="$out/long-$hours"
    "$bin" --headless --autoplay --seconds $((hours * 3600)) --data-dir "$d" >/dev/null 2>&1 || true
    grep -h -o '([0-9]* per wall second)' "$d/brackenly.log" | sed "s/^/long$hours /" >> "$out/runs.txt" || true
  done
fi
if command -v xvfb-run >/dev/null; then
  # The window's start against a bare window that only clears and swaps, interleaved; the program's
  # pictures and sounds come from its cache after the first window run (as for a player).
  export BRACKENLY_CACHE_DIR="$out/cache"
  xvfb-run -a -s "-screen 0 540x960x24" "$bin" --seconds 1 --data-dir "$out/window-warm" >/dev/null 2>&1 || true
  for i in $(seq "$runs"); do
    d="$out/window-$i"
    xvfb-run -a -s "-screen 0 540x960x24" "$bin" --seconds 2 --data-dir "$d" >/dev/null 2>&1 || true
    grep -h -o 'First frame shown [0-9.]* ms' "$d/brackenly.log" 2>/dev/null | sed 's/^/window /' >> "$out/runs.txt" || true
    xvfb-run -a -s "-screen 0 540x960x24" "$dir/bench/bare_window" 120 540 960 2>/dev/null | sed 's/^/bare /' >> "$out/runs.txt" || true
  done
  # Frames per second in real play (the built-in player in a window), over 20 wall seconds: 540 x 960
  # on two cores, 1080 x 2340 on all of them. The software rasteriser starts one drawing thread per
  # core it may use (2, or all) unless LP_NUM_THREADS says otherwise; the CPU time of all threads per
  # frame is printed beside the rate, as it moves less with the machine's load.
  play() { # name, cores ("" for all), width, height
    local d="$out/play-$1" pin=()
    [ -n "$2" ] && pin=(taskset -c "$2")
    printf '{"windowWidth": %d, "windowHeight": %d}\n' "$3" "$4" > "$out/play-$1.json"
    mkdir -p "$d"
    xvfb-run -a -s "-screen 0 ${3}x${4}x24" /usr/bin/time -f '%U %S' -o "$d/cpu" "${pin[@]}" "$bin" --autoplay \
      --seconds 20 --settings "$out/play-$1.json" --data-dir "$d" >/dev/null 2>&1 || true
    grep -h -o 'stopped after [0-9.]* s of game time and [0-9]* frames' "$d/brackenly.log" 2>/dev/null |
      sed "s/^/play $1 /" >> "$out/runs.txt" || true
    [ -s "$d/cpu" ] && sed "s/^/cpu $1 /" "$d/cpu" >> "$out/runs.txt" || true
  }
  play small 0,1 540 960
  play large "" 1080 2340
  for i in 1 2 3; do
    xvfb-run -a -s "-screen 0 540x960x24" "$dir/bench/bare_window" 300 540 960 2>/dev/null | sed 's/^/swap /' >> "$out/runs.txt" || true
  done
fi

python3 - "$out" <<'PY'
import json, os, re, statistics, sys
out = sys.argv[1]
rows = []
for name in sorted(os.listdir(out)):
    if not name.endswith('.json'):
        continue
    with open(os.path.join(out, name)) as f:
        data = json.load(f)
    for b in data.get('benchmarks', []):
        if b.get('aggregate_name') != 'median':
            continue
        extra = ', '.join(f'{k}={v:.4g}' for k, v in b.items()
                          if k not in ('name', 'run_name', 'run_type', 'repetitions', 'threads', 'aggregate_name',
                                       'aggregate_unit', 'iterations', 'real_time', 'cpu_time', 'time_unit',
                                       'family_index', 'per_family_instance_index', 'repetition_index')
                          and isinstance(v, (int, float)))
        rows.append((name[:-5], b['run_name'], f"{b['real_time']:.4g} {b['time_unit']}", extra))
runs = open(os.path.join(out, 'runs.txt')).read() if os.path.exists(os.path.join(out, 'runs.txt')) else ''
def med(pattern):
    found = [float(x) for x in re.findall(pattern, runs, re.M)]
    return (statistics.median(found), len(found)) if found else (None, 0)
headless_start = med(r'^First frame shown ([0-9.]+) ms')
window_start = med(r'^window First frame shown ([0-9.]+) ms')
bare_start = med(r'^bare First frame shown ([0-9.]+) ms')
bare_swap = med(r'^swap Clear and swap ([0-9.]+) ms')
speed = med(r'^\(([0-9]+) per wall second\)')
if headless_start[0] is not None:
    rows.append(('brackenly', 'start-up to first frame, headless', f'{headless_start[0]:.1f} ms', f'runs={headless_start[1]}'))
if window_start[0] is not None:
    rows.append(('brackenly', 'start-up to first frame, window (Xvfb 540x960)', f'{window_start[0]:.1f} ms', f'runs={window_start[1]}'))
if bare_start[0] is not None:
    rows.append(('bare_window', 'start-up to first frame (Xvfb 540x960)', f'{bare_start[0]:.1f} ms', f'runs={bare_start[1]}'))
if bare_swap[0] is not None:
    rows.append(('bare_window', 'clear and swap, each finished', f'{bare_swap[0]:.3f} ms', f'runs={bare_swap[1]}'))
if speed[0] is not None:
    rows.append(('brackenly', 'game-seconds per wall second, --headless --autoplay 600 s', f'{speed[0]:.0f}', f'runs={speed[1]}'))
for hours in (1, 10):
    long_speed = med(rf'^long{hours} \(([0-9]+) per wall second\)')
    if long_speed[0] is not None:
        rows.append(('brackenly', f'game-seconds per wall second, --headless --autoplay {hours} h', f'{long_speed[0]:.0f}', 'runs=1'))
old_reads = {}
for side, kind, path, us in re.findall(r'^oldread (ours|warm|mono) (\w+):(\S+) ([0-9.]+)$', runs, re.M):
    old_reads.setdefault((kind, os.path.basename(path)), {}).setdefault(side, []).append(float(us))
for (kind, name), sides in old_reads.items():
    for side, program in (('ours', 'old_file_read'), ('warm', 'old_file_read, freed memory kept'), ('mono', 'mono BinaryFormatter')):
        if side in sides:
            rows.append((program, f'read {name} ({kind})', f'{statistics.median(sides[side]):.4g} us', f'runs={len(sides[side])}'))
fps = {}
for name, what in (('small', 'window 540x960 on 2 cores'), ('large', 'window 1080x2340')):
    m = re.search(rf'^play {name} stopped after ([0-9.]+) s of game time and ([0-9]+) frames', runs, re.M)
    if m:
        fps[name] = float(m.group(2)) / float(m.group(1))
        cpu = re.search(rf'^cpu {name} ([0-9.]+) ([0-9.]+)', runs, re.M)
        per = f'cpu_ms_per_frame={(float(cpu.group(1)) + float(cpu.group(2))) * 1000 / int(m.group(2)):.1f}' if cpu and int(m.group(2)) else ''
        rows.append(('brackenly', f'frames per second in play, --autoplay, {what}', f'{fps[name]:.1f}', per))

def bench(program, name):
    for r in rows:
        if r[0] == program and r[1].startswith(name):
            value, unit = r[2].split(' ')
            scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}.get(unit, 1.0)
            return float(value) * scale
    return None

def counter(program, name, key):
    for r in rows:
        if r[0] == program and r[1].startswith(name):
            m = re.search(rf'{key}=([0-9.e+]+)', r[3])
            if m:
                return float(m.group(1))
    return None

# Each figure against its floor from this same run.
goals = []
def goal(figure, value, reference, refname, ratio, target):
    if value is None or reference is None:
        return
    goals.append((figure, value, refname, reference, ratio, target))
goal('headless start (ms)', headless_start[0], bench('core_bench', 'BM_ReadBalancingDocument'), 'reading the balancing document',
     headless_start[0] and bench('core_bench', 'BM_ReadBalancingDocument') and headless_start[0] / bench('core_bench', 'BM_ReadBalancingDocument'), '<= 100 ms')
if window_start[0] and bare_start[0]:
    goal('window start (ms)', window_start[0], bare_start[0], 'bare SDL2 + GL ES 3 window', window_start[0] / bare_start[0], '<= 1.5x')
battle = counter('battle_bench', 'BM_AutoplayGameSecondsPerWallSecond', 'game_seconds_per_wall_second')
if speed[0] and battle:
    goal('headless autoplay (game-s per wall s)', speed[0], battle, 'the battlefield alone', speed[0] / battle, '>= 2000')
save, plain = bench('core_bench', 'BM_Save'), bench('core_bench', 'BM_PlainWriteFsyncRename')
if save and plain:
    goal('save (ms)', save, plain, 'write, fsync, rename, folder fsync', save / plain, 'cheaper')
swap = bench('render_bench', 'BM_EmptyClearAndSwap')
if swap and bare_swap[0]:
    goal('clear and swap in the benchmark (ms)', swap, bare_swap[0], 'the bare window program', swap / bare_swap[0], '~1x')
late, big = bench('battle_bench', 'BM_LateGameFrame'), bench('battle_bench', 'BM_LateGameFrameTenfold')
if late and big:
    goal('frame with 10x content (ms)', big, late, 'the normal late save', big / late, '<= 12x')
for name, target in (('small', '>= 60 fps'), ('large', '>= 60 fps')):
    if name in fps and bare_swap[0]:
        goal(f'play fps ({name})', fps[name], 1000.0 / bare_swap[0], 'bare clear-and-swap rate', fps[name] * bare_swap[0] / 1000.0, target)
for (kind, name), sides in old_reads.items():
    if 'ours' in sides and 'mono' in sides:
        ours, mono = statistics.median(sides['ours']), statistics.median(sides['mono'])
        goal(f'old file read, {name} (us)', ours, mono, ".NET's BinaryFormatter (Mono)", mono / ours, '>= 5x faster')
    if 'warm' in sides and 'mono' in sides:
        warm, mono = statistics.median(sides['warm']), statistics.median(sides['mono'])
        goal(f'old file read, {name}, freed memory kept (us)', warm, mono, ".NET's BinaryFormatter (Mono)", mono / warm, '(for comparison)')
print(f'Benchmarks on {os.cpu_count()} cores ({os.uname().machine}), medians of 5 repetitions')
print()
print('| program | benchmark | median | counters |')
print('|---|---|---|---|')
for r in rows:
    print('| ' + ' | '.join(r) + ' |')
if goals:
    print()
    print('| figure | value | reference (same run) | reference value | ratio | goal |')
    print('|---|---|---|---|---|---|')
    for g in goals:
        print(f'| {g[0]} | {g[1]:.4g} | {g[2]} | {g[3]:.4g} | {g[4]:.3g} | {g[5]} |')
PY
rm -rf "$out"
