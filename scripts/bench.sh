#!/usr/bin/env bash
# Builds the benchmarks in Release, runs every one (5 repetitions, medians) and a few timed runs of the
# program itself, and prints one table with the machine's core count. docs/performance.md holds the
# last table and how to read it.
#   scripts/bench.sh [FILTER]   (FILTER: a Google Benchmark regex, default all)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
dir=build/bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKENLY_TESTS=OFF -DBRACKENLY_BENCH=ON >/dev/null
cmake --build "$dir" -j "${BRACKENLY_JOBS:-$(nproc)}" --target bench brackenly >/dev/null
out=$(mktemp -d /tmp/brackenly-bench.XXXXXX)
filter=${1:-.}
for exe in "$dir"/bench/*_bench "$dir"/bench/*/*_bench; do
  [ -x "$exe" ] || continue
  "$exe" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
         --benchmark_format=json --benchmark_out="$out/$(basename "$exe").json" --benchmark_out_format=json >/dev/null
done

# Timed runs of the program: start-up to the first frame and game-seconds per wall second, headless.
bin="$dir/src/app/brackenly"
for i in 1 2 3 4 5; do
  d="$out/run-$i"
  "$bin" --headless --autoplay --seconds 600 --data-dir "$d" >/dev/null 2>&1 || true
  grep -h -o 'First frame shown [0-9.]* ms\|([0-9]* per wall second)' "$d/brackenly.log" >> "$out/runs.txt" || true
done
if command -v xvfb-run >/dev/null; then
  for i in 1 2 3; do
    d="$out/window-$i"
    xvfb-run -a -s "-screen 0 540x960x24" "$bin" --seconds 5 --data-dir "$d" >/dev/null 2>&1 || true
    grep -h -o 'First frame shown [0-9.]* ms' "$d/brackenly.log" 2>/dev/null | sed 's/^/window /' >> "$out/runs.txt" || true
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
headless_start = [float(x) for x in re.findall(r'^First frame shown ([0-9.]+) ms', runs, re.M)]
window_start = [float(x) for x in re.findall(r'^window First frame shown ([0-9.]+) ms', runs, re.M)]
speed = [float(x) for x in re.findall(r'\(([0-9]+) per wall second\)', runs)]
if headless_start:
    rows.append(('brackenly', 'start-up to first frame, headless', f'{statistics.median(headless_start):.1f} ms', f'runs={len(headless_start)}'))
if window_start:
    rows.append(('brackenly', 'start-up to first frame, window (Xvfb)', f'{statistics.median(window_start):.1f} ms', f'runs={len(window_start)}'))
if speed:
    rows.append(('brackenly', 'game-seconds per wall second, --headless --autoplay', f'{statistics.median(speed):.0f}', f'runs={len(speed)}'))
print(f'Benchmarks on {os.cpu_count()} cores ({os.uname().machine}), medians of 5 repetitions')
print()
print('| program | benchmark | median | counters |')
print('|---|---|---|---|')
for r in rows:
    print('| ' + ' | '.join(r) + ' |')
PY
rm -rf "$out"
