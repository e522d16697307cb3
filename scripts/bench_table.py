#!/usr/bin/env python3
"""The tables of scripts/bench.sh, from the folder of raw results it leaves (`--keep`).

    python3 scripts/bench_table.py RESULTS [--load-before L] [--load-after L] [--seconds S] [--command C]

Prints every benchmark (median and range of its repetitions), the timed runs of the program, the
checks that the benchmarks measure what their names say, and last the goals: one row per goal with
the figure, its reference from the same run, the ratio, the goal and whether it is met.
"""
import argparse
import json
import os
import re
import statistics
import sys
import time


class Figure:
    """A median of repeated measurements with their range."""

    def __init__(self, values):
        self.values = [v for v in values if v is not None]

    def __bool__(self):
        return bool(self.values)

    @property
    def median(self):
        return statistics.median(self.values)

    def text(self, digits=3, unit=''):
        if not self.values:
            return 'not measured'
        sep = ' ' if unit and unit[0].isalnum() else ''
        low, high = min(self.values), max(self.values)
        if len(self.values) == 1:
            return f'{fmt(self.median, digits)}{sep}{unit} (1 run)'
        return f'{fmt(self.median, digits)}{sep}{unit} ({fmt(low, digits)}-{fmt(high, digits)}, {len(self.values)} runs)'


def fmt(value, digits=3):
    if value is None:
        return '-'
    if abs(value) >= 10 ** digits:
        return f'{value:,.0f}'
    return f'{value:.{digits}g}'


SCALE_TO_MS = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}


def read_benchmarks(folder):
    """{(program, name): {'ms': [...], 'counters': {key: [...]}, 'unit': str}} from the JSON files."""
    found = {}
    for file in sorted(os.listdir(folder)):
        if not file.endswith('_bench.json') and file != 'old_file_read.json':
            continue
        try:
            with open(os.path.join(folder, file)) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        program = file[:-5]
        for b in data.get('benchmarks', []):
            if b.get('run_type') != 'iteration' or b.get('error_occurred'):
                continue
            entry = found.setdefault((program, b['run_name']), {'ms': [], 'counters': {}, 'unit': b['time_unit']})
            entry['ms'].append(b['real_time'] * SCALE_TO_MS.get(b['time_unit'], 1.0))
            for key, value in b.items():
                if key in ('name', 'run_name', 'run_type', 'repetitions', 'threads', 'iterations', 'real_time',
                           'cpu_time', 'time_unit', 'family_index', 'per_family_instance_index', 'repetition_index',
                           'aggregate_name', 'aggregate_unit', 'label', 'error_occurred', 'error_message'):
                    continue
                if isinstance(value, (int, float)):
                    entry['counters'].setdefault(key, []).append(float(value))
    return found


# One line per goal on what holds it back today; docs/performance.md has each goal's section with the
# figures and dates behind these lines.
LIMITS = {
    'window start to the first frame (Xvfb 540x960)':
        'the main thread alone: opening the window costs about what the bare window\'s whole start does '
        '(display, driver, window), then the first frame pays the software driver\'s draw-time shader '
        'compiling (about half of it) and making its new textures. Tried: the scene built on a thread, the '
        'atlases cached packed, the driver loaded ahead, the sound opened later, and a second shared GL '
        'context warming the pictures and shaders on another thread (no gain: the driver builds its '
        'draw-time code again for each context) (section 2).',
    'frames per second in play, 540x960 on 2 cores':
        'the software rasteriser: it finishes one framebuffer\'s pixels before it starts the next, so '
        'preparing a frame and drawing it never overlap; the redrawn world rectangles, 2-3 screens of '
        'blended interface a frame (no element is opaque) and the copy into the window. Tried: a kept '
        'still-world layer, a kept shadow layer, the mask drawn only around its hole, a pacer that keeps '
        'its 60 Hz schedule, a 24-bit-depth window, dimming in the copy and the interface drawn into the '
        'world\'s frame (the last three dropped) (sections 3 and 4).',
    'frames per second in play, 1080x2340':
        'as at 540x960: the software rasteriser\'s blending of the interface over 5 times the pixels and '
        'the world\'s redrawn rectangles (sections 3 and 4).',
    'headless autoplay from a fresh save, game-seconds per wall second':
        'a frame costs about 11-12 us against the 8.3 us that 2,000 needs, spread over many parts: trigger '
        'contacts 2.2, animators 1.1, the save writer 0.9, particles and routines 0.6 each, hit tests 0.5, '
        'the rest in the game\'s components and transforms; the built-in player also plays a fuller game '
        'than before (more ballistas and bolts). Tried: effects unseen headless, kept lists and hit tests, '
        'frame calls only for live components, searches cached, saves built and written on a thread; next: '
        'trigger pairs with unchanged boxes skipped, a bolt pool, animators\' targets resolved once '
        '(section 5).',
    'AnalyticsManager::LogEvent in the running game':
        'cold caches: the call only copies the event and the game\'s numbers into a job for the text '
        'maker\'s thread, about 3 us after a frame\'s work (section 6).',
    'frame cost against content (10x the slots, store and achievements)':
        'trigger contacts grow 14-16x for 10x the content (more pairs close together) (section 8).',
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('folder')
    parser.add_argument('--load-before', default='')
    parser.add_argument('--load-after', default='')
    parser.add_argument('--seconds', type=int, default=None)
    parser.add_argument('--command', default='scripts/bench.sh')
    parser.add_argument('--parts', default='')
    args = parser.parse_args()
    folder = args.folder
    benches = read_benchmarks(folder)
    runs_path = os.path.join(folder, 'runs.txt')
    runs = open(runs_path).read() if os.path.exists(runs_path) else ''

    def found(pattern, group=1):
        return [float(m.group(group)) for m in re.finditer(pattern, runs, re.M)]

    def bench_ms(program, name):
        for (p, n), entry in benches.items():
            if p == program and (n == name or n.startswith(name + '/')):
                return Figure(entry['ms'])
        return Figure([])

    def bench_counter(program, name, key):
        for (p, n), entry in benches.items():
            if p == program and (n == name or n.startswith(name + '/')) and key in entry['counters']:
                return Figure(entry['counters'][key])
        return Figure([])

    # Every benchmark.
    print(f'Benchmarks on {os.cpu_count()} cores ({os.uname().machine}): median of the repetitions, and their range')
    print()
    print('| program | benchmark | median | range | counters (medians) |')
    print('|---|---|---|---|---|')
    for (program, name), entry in benches.items():
        scale = SCALE_TO_MS.get(entry['unit'], 1.0)
        values = [v / scale for v in entry['ms']]
        counters = ', '.join(f'{k}={fmt(statistics.median(v), 4)}' for k, v in entry['counters'].items())
        print(f'| {program} | {name} | {fmt(statistics.median(values), 4)} {entry["unit"]} | '
              f'{fmt(min(values), 4)}-{fmt(max(values), 4)} | {counters} |')

    # The program's timed runs.
    start = Figure(found(r'^start First frame shown ([0-9.]+) ms'))
    window = Figure(found(r'^window First frame shown ([0-9.]+) ms'))
    bare = Figure(found(r'^bare First frame shown ([0-9.]+) ms'))
    speed = {h: Figure(found(rf'^autoplay{h} \(([0-9]+) per wall second\)')) for h in (1, 10)}
    cpu = {h: Figure([float(m.group(1)) + float(m.group(2))
                      for m in re.finditer(rf'^autoplay{h} cpu ([0-9.]+) ([0-9.]+)', runs, re.M)]) for h in (1, 10)}
    event_pattern = (r'^autoplay{} Analytics events: ([0-9]+) logged, ([0-9.]+) us a call; '
                     r'event log file written ([0-9]+) times, ([0-9.]+) ms each')
    events = {h: list(re.finditer(event_pattern.format(h), runs, re.M)) for h in (1, 10)}
    event_call = Figure([float(m.group(2)) for h in (1, 10) for m in events[h]])
    # The event log file's writes spread over the events that made them necessary.
    event_with_file = Figure([(float(m.group(1)) * float(m.group(2)) + float(m.group(3)) * float(m.group(4)) * 1e3)
                              / float(m.group(1)) for h in (1, 10) for m in events[h] if float(m.group(1)) > 0])
    event_count = Figure([float(m.group(1)) for m in events[1]])
    fps, swap_rate, cpu_frame = {}, {}, {}
    for name in ('small', 'large'):
        plays = list(re.finditer(rf'^play {name} stopped after ([0-9.]+) s of game time and ([0-9]+) frames', runs, re.M))
        cpus = list(re.finditer(rf'^cpu {name} ([0-9.]+) ([0-9.]+)', runs, re.M))
        fps[name] = Figure([float(m.group(2)) / float(m.group(1)) for m in plays if float(m.group(1)) > 0])
        cpu_frame[name] = Figure([(float(c.group(1)) + float(c.group(2))) * 1000 / float(p.group(2))
                                  for p, c in zip(plays, cpus) if float(p.group(2)) > 0])
        swap_rate[name] = Figure([1000.0 / v for v in found(rf'^swap {name} Clear and swap ([0-9.]+) ms') if v > 0])
    swap_ms_small = Figure(found(r'^swap small Clear and swap ([0-9.]+) ms'))
    old = {}
    for side, kind, path, us in re.findall(r'^oldread (ours|warm|mono) (\w+):(\S+) ([0-9.]+)$', runs, re.M):
        old.setdefault(os.path.basename(path), {}).setdefault(side, []).append(float(us))

    timed = [
        ('headless start to the first frame (ms)', start, 4),
        ('window start to the first frame, Xvfb 540x960 (ms)', window, 4),
        ('bare_window start to the first frame, Xvfb 540x960 (ms)', bare, 4),
        ('headless autoplay 1 game-hour, game-s per wall s', speed[1], 4),
        ('headless autoplay 1 game-hour, CPU s (user + system)', cpu[1], 3),
        ('headless autoplay 10 game-hours, game-s per wall s', speed[10], 4),
        ('headless autoplay 10 game-hours, CPU s (user + system)', cpu[10], 3),
        ('analytics events in a 1 game-hour autoplay', event_count, 4),
        ('AnalyticsManager::LogEvent in the game (us a call)', event_call, 3),
        ('the same with the event log file writes spread over the events (us)', event_with_file, 3),
        ('play fps, window 540x960 on cores 0,1', fps['small'], 3),
        ('CPU ms a frame of all threads, 540x960 on cores 0,1', cpu_frame['small'], 3),
        ('bare_window clear-and-swap rate, 540x960 on cores 0,1 (per s)', swap_rate['small'], 4),
        ('play fps, window 1080x2340', fps['large'], 3),
        ('CPU ms a frame of all threads, 1080x2340', cpu_frame['large'], 3),
        ('bare_window clear-and-swap rate, 1080x2340 (per s)', swap_rate['large'], 4),
    ]
    print()
    print('| timed run of the program | median (range, runs) |')
    print('|---|---|')
    for what, figure, digits in timed:
        if figure:
            print(f'| {what} | {figure.text(digits)} |')
    if old:
        print()
        print('| old file read (us) | ours | ours, freed memory kept | Mono BinaryFormatter | Mono / ours |')
        print('|---|---|---|---|---|')
        for name, sides in old.items():
            ours, warm, mono = (Figure(sides.get(k, [])) for k in ('ours', 'warm', 'mono'))
            ratio = mono.median / ours.median if ours and mono else None
            print(f'| {name} | {ours.text(3)} | {warm.text(3)} | {mono.text(3)} | {fmt(ratio)} |')

    # The benchmarks measure what their names say.
    checks = []
    swap_bench = bench_ms('render_bench', 'BM_EmptyClearAndSwap')
    if swap_bench and swap_ms_small:
        r = swap_bench.median / swap_ms_small.median
        checks.append(('BM_EmptyClearAndSwap is a shown frame: against bare_window\'s clear and swap',
                       f'{fmt(swap_bench.median)} ms / {fmt(swap_ms_small.median)} ms = {fmt(r)}x',
                       'ok' if 0.33 <= r <= 3 else 'CHECK: not a shown frame'))
    save, plain = bench_ms('core_bench', 'BM_Save'), bench_ms('core_bench', 'BM_PlainWriteFsyncRename')
    if save and plain:
        r = save.median / plain.median
        checks.append(('BM_PlainWriteFsyncRename syncs the folder too, as BM_Save does: save / plain',
                       f'{fmt(save.median)} ms / {fmt(plain.median)} ms = {fmt(r)}x',
                       'ok' if r >= 0.7 else 'CHECK: the floor is above the save'))
    late_n = bench_counter('battle_bench', 'BM_LateGameFrame', 'ballistas')
    big_n = bench_counter('battle_bench', 'BM_LateGameFrameTenfold', 'ballistas')
    if late_n:
        checks.append(('BM_LateGameFrame holds a ballista on each of the document\'s 20 slots',
                       f'{fmt(late_n.median)} ballistas' + (f', tenfold {fmt(big_n.median)}' if big_n else ''),
                       'ok' if late_n.median == 20 and (not big_n or big_n.median == 200) else 'CHECK'))
    logevent_bench = bench_ms('analytics_bench', 'ManagerLogEvent/0')
    if checks:
        print()
        print('| check | figures | result |')
        print('|---|---|---|')
        for c in checks:
            print('| ' + ' | '.join(c) + ' |')

    # The goals.
    rows = []

    def row(goal, figure_text, reference_text, ratio, aim, met):
        rows.append((goal, figure_text, reference_text, fmt(ratio) + 'x' if ratio is not None else '-', aim,
                     'not measured' if met is None else ('met' if met else 'not met')))

    ref = bench_ms('core_bench', 'BM_ReadBalancingDocument')
    row('headless start to the first frame', start.text(3, 'ms'),
        f'reading the balancing document: {ref.text(3, "ms")}' if ref else 'not measured',
        start.median / ref.median if start and ref else None, '<= 100 ms', start.median <= 100 if start else None)
    ratio = window.median / bare.median if window and bare else None
    row('window start to the first frame (Xvfb 540x960)', window.text(3, 'ms'),
        f'bare SDL2 + GL ES 3 window: {bare.text(3, "ms")}' if bare else 'not measured', ratio,
        '<= 1.5x the bare window', ratio <= 1.5 if ratio is not None else None)
    for name, what, cores in (('small', 'frames per second in play, 540x960 on 2 cores', 'on cores 0,1'),
                              ('large', 'frames per second in play, 1080x2340', 'on all cores')):
        f, s = fps[name], swap_rate[name]
        text = fps[name].text(3, 'fps')
        if cpu_frame[name]:
            text += f'; {fmt(cpu_frame[name].median)} ms of CPU a frame'
        # The pacing caps the window at 60 frames a second: a rate within 1% of it is the cap.
        row(what, text, f'bare window\'s clear and swap {cores}: {s.text(4, "/s")}' if s else 'not measured',
            f.median / s.median if f and s else None, '>= 60 fps', f.median >= 59.4 if f else None)
    battle = bench_counter('battle_bench', 'BM_AutoplayGameSecondsPerWallSecond', 'game_seconds_per_wall_second')
    both = [speed[h] for h in (1, 10) if speed[h]]
    slowest = min(f.median for f in both) if both else None
    row('headless autoplay from a fresh save, game-seconds per wall second',
        f'1 h: {speed[1].text(4)}; 10 h: {speed[10].text(4)}',
        f'the battlefield alone in its benchmark: {battle.text(4)}' if battle else 'not measured',
        slowest / battle.median if slowest and battle else None, '>= 2,000 over 1 and 10 h',
        (slowest >= 2000 and len(both) == 2) if slowest else None)
    text = event_call.text(3, 'us')
    if event_with_file:
        text += f'; {fmt(event_with_file.median)} us with the event log file\'s writes'
    row('AnalyticsManager::LogEvent in the running game', text,
        f'its benchmark, console and log file off: {fmt(logevent_bench.median * 1e3)} us' if logevent_bench
        else 'not measured',
        event_call.median / (logevent_bench.median * 1e3) if event_call and logevent_bench else None, '<= 5 us',
        event_call.median <= 5 if event_call else None)
    ratios = {}
    for name, sides in old.items():
        if sides.get('ours') and sides.get('mono'):
            ratios[name] = statistics.median(sides['mono']) / statistics.median(sides['ours'])
    if ratios:
        lowest = min(ratios, key=ratios.get)
        each = ', '.join(f'{n.replace(".bin", "")} {fmt(r)}x' for n, r in ratios.items())
        row('old binary save read, per file', f'lowest {fmt(ratios[lowest])}x ({lowest}); each: {each}',
            ".NET's BinaryFormatter (Mono), same files", ratios[lowest], '>= 5x faster on every file',
            ratios[lowest] >= 5)
    else:
        row('old binary save read, per file', 'not measured', 'not measured', None, '>= 5x faster on every file', None)
    late, big = bench_ms('battle_bench', 'BM_LateGameFrame'), bench_ms('battle_bench', 'BM_LateGameFrameTenfold')
    r = big.median / late.median if late and big else None
    big_us = Figure([v * 1e3 for v in big.values])
    row('frame cost against content (10x the slots, store and achievements)', big_us.text(3, 'us'),
        f'the normal late save: {fmt(late.median * 1e3)} us' if late else 'not measured', r,
        '<= 12x for 10x', r <= 12 if r is not None else None)

    print()
    when = time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())
    took = f', {args.seconds // 60} min {args.seconds % 60} s' if args.seconds is not None else ''
    print(f'Goals, {when}, `{args.command}`{took}; {os.cpu_count()} cores, load average {args.load_before} '
          f'before and {args.load_after} after')
    print()
    print('| goal | figure: median (range, runs) | reference, same run | ratio | goal | result |')
    print('|---|---|---|---|---|---|')
    for r in rows:
        print('| ' + ' | '.join(r) + ' |')
    unmet = [r[0] for r in rows if r[5] == 'not met']
    if unmet:
        print()
        print('What limits the goals not met, and what was tried (the whole story: docs/performance.md):')
        print()
        for goal in unmet:
            print(f'- {goal}: {LIMITS.get(goal, "see docs/performance.md")}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
