#!/usr/bin/env python3
"""The balance lab's report: one HTML page with pictures, made from the output folders of
`brackenly-lab run` (each holding run-NNNN/run.json and run-NNNN/samples.jsonl or samples.csv).

    lab_report.py [--out DIR] DIR...

It draws the progression curves (median and 10-90 % band) per balancing document and per A/B group,
lists the time to each milestone, where the runs stall (the waves with the most castle defeats and
those the runs spend the most time in) and where the gold comes from and goes to, and names every
run that did not finish well with its seed and folder.
"""

import argparse
import csv
import html
import json
import math
import os
import sys
from collections import defaultdict

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import numpy as np
except ImportError as e:  # pragma: no cover - the message is the point
    sys.exit("lab report: needs python3-matplotlib (scripts/install-deps.sh installs it): %s" % e)

MILESTONES = [
    ("firstMerge", "first merge"),
    ("tutorialEnd", "end of the tutorial"),
    ("firstBossKill", "first boss kill"),
    ("level15", "player level 15"),
    ("firstPrestige", "first prestige"),
    ("wave100", "wave 100"),
]

# (key, title, logarithmic axis)
METRICS = [
    ("gold", "gold", True),
    ("crystals", "crystals", False),
    ("wave", "wave", False),
    ("playerLevel", "player level", False),
    ("maxMergeLevel", "highest merge level", False),
    ("dps", "ballista damage per second", True),
    ("prestiges", "prestiges", False),
    ("castleHealth", "castle health", False),
    ("bossMinutes", "minutes in boss fights", False),
    ("defeats", "castle defeats", False),
    ("bossesLost", "boss fights lost", False),
    ("screens", "screens opened", False),
]

GOLD_FLOWS = ["enemies", "bosses", "rewards", "offline", "ballistas", "prestige", "other"]


def number(v):
    if v is None or v == "":
        return None
    if isinstance(v, (int, float)):
        return float(v)
    try:
        return float(v)
    except ValueError:
        return None


def read_samples(run_dir):
    """The run's samples as dicts shaped like the JSON Lines form; [] when there are none."""
    jsonl = os.path.join(run_dir, "samples.jsonl")
    csv_file = os.path.join(run_dir, "samples.csv")
    samples = []
    if os.path.exists(jsonl):
        with open(jsonl, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if not line:
                    continue
                try:
                    samples.append(json.loads(line))
                except json.JSONDecodeError:
                    break  # a line cut short by a crash ends the samples
    elif os.path.exists(csv_file):
        with open(csv_file, encoding="utf-8", newline="") as f:
            for row in csv.DictReader(f):
                s = {}
                for key, value in row.items():
                    if key is None:
                        continue
                    if "." in key:
                        group, name = key.split(".", 1)
                        group = {"gained": "goldGained", "spent": "goldSpent", "milestone": "milestones"}.get(group, group)
                        s.setdefault(group, {})[name] = number(value)
                    elif key == "wavesPassed":
                        s[key] = [[int(a), float(b)] for a, b in (p.split(":") for p in value.split(";") if p)]
                    elif key == "defeatWaves":
                        s[key] = [int(w) for w in value.split(";") if w]
                    else:
                        s[key] = number(value)
                samples.append(s)
    return samples


def load_runs(dirs):
    runs = []
    for d in dirs:
        if not os.path.isdir(d):
            sys.exit("lab report: %s is not an output folder of brackenly-lab run" % d)
        found = False
        for name in sorted(os.listdir(d)):
            run_dir = os.path.join(d, name)
            meta = os.path.join(run_dir, "run.json")
            if not name.startswith("run-") or not os.path.exists(meta):
                continue
            found = True
            with open(meta, encoding="utf-8") as f:
                info = json.load(f)
            info["dir"] = run_dir
            info["samples"] = read_samples(run_dir)
            last = info["samples"][-1] if info["samples"] else {}
            # The groups the run played in: forced by the plan or drawn by the game.
            info["groups"] = dict(last.get("ab") or {})
            info["groups"].update(info.get("ab") or {})
            runs.append(info)
        if not found:
            sys.exit("lab report: %s holds no runs (run-NNNN/run.json)" % d)
    return runs


def series(runs, key, minutes):
    """A runs x minutes array of the metric, NaN where a run has no sample."""
    out = np.full((len(runs), minutes + 1), np.nan)
    for i, run in enumerate(runs):
        for s in run["samples"]:
            m = int(round(number(s.get("t")) / 60.0))
            if m > minutes:
                continue
            if key == "bossMinutes":
                v = number(s.get("bossSeconds"))
                v = None if v is None else v / 60.0
            else:
                v = number(s.get(key))
            if v is not None and math.isfinite(v):
                out[i, m] = v
    return out


def band(ax, x, values, label, color, log):
    with np.errstate(all="ignore"):
        counts = np.sum(~np.isnan(values), axis=0)
        keep = counts > 0
        if not keep.any():
            return
        import warnings

        with warnings.catch_warnings():
            warnings.simplefilter("ignore", RuntimeWarning)
            lo = np.nanpercentile(values[:, keep], 10, axis=0)
            med = np.nanpercentile(values[:, keep], 50, axis=0)
            hi = np.nanpercentile(values[:, keep], 90, axis=0)
    xs = x[keep]
    if log:
        lo, med, hi = (np.where(a > 0, a, np.nan) for a in (lo, med, hi))
    ax.fill_between(xs, lo, hi, color=color, alpha=0.2, linewidth=0)
    ax.plot(xs, med, color=color, label=label, linewidth=1.6)


def curves_figure(groups, path, title):
    """groups: list of (label, runs). One picture of every metric."""
    minutes = 0
    for _, runs in groups:
        for run in runs:
            if run["samples"]:
                minutes = max(minutes, int(round(number(run["samples"][-1].get("t")) / 60.0)))
    minutes = max(minutes, 1)
    x = np.arange(minutes + 1) / 60.0 if minutes > 180 else np.arange(minutes + 1)
    unit = "game-hours" if minutes > 180 else "game-minutes"
    cols = 3
    rows = int(math.ceil(len(METRICS) / cols))
    fig, axes = plt.subplots(rows, cols, figsize=(15, 3.2 * rows), squeeze=False)
    colors = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    for k, (key, name, log) in enumerate(METRICS):
        ax = axes[k // cols][k % cols]
        for g, (label, runs) in enumerate(groups):
            band(ax, x, series(runs, key, minutes), "%s (%d runs)" % (label, len(runs)), colors[g % len(colors)], log)
        ax.set_title(name, fontsize=10)
        if log:
            ax.set_yscale("log")
        ax.grid(True, alpha=0.3)
        ax.set_xlabel(unit, fontsize=8)
        ax.tick_params(labelsize=8)
    for k in range(len(METRICS), rows * cols):
        axes[k // cols][k % cols].axis("off")
    handles, labels = axes[0][0].get_legend_handles_labels()
    fig.suptitle(title + "  (line: median, band: 10-90 %)", y=0.995, fontsize=11)
    fig.legend(handles, labels, loc="upper center", bbox_to_anchor=(0.5, 0.975), ncol=min(4, max(1, len(labels))),
               fontsize=9)
    fig.tight_layout(rect=(0, 0, 1, 0.94))
    fig.savefig(path, dpi=80)
    plt.close(fig)


def gold_figure(docs, path):
    fig, axes = plt.subplots(1, 2, figsize=(12, 2.2 + 0.6 * len(docs)))
    colors = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    for ax, side, title in ((axes[0], "goldGained", "gold gained by source"), (axes[1], "goldSpent", "gold spent by sink")):
        labels = [label for label, _ in docs]
        left = np.zeros(len(docs))
        for f, flow in enumerate(GOLD_FLOWS):
            shares = []
            for _, runs in docs:
                totals = gold_totals(runs, side)
                whole = sum(totals.values())
                shares.append(100.0 * totals.get(flow, 0.0) / whole if whole > 0 else 0.0)
            shares = np.array(shares)
            if shares.any():
                ax.barh(labels, shares, left=left, color=colors[f % len(colors)], label=flow)
                left += shares
        ax.set_xlim(0, 100)
        ax.set_xlabel("% of the total (median run)", fontsize=8)
        ax.set_title(title, fontsize=10)
        ax.legend(fontsize=8, loc="upper center", bbox_to_anchor=(0.5, -0.3), ncol=4, frameon=False)
    fig.tight_layout()
    fig.savefig(path, dpi=80)
    plt.close(fig)


def median(values):
    values = sorted(v for v in values if v is not None)
    if not values:
        return None
    return float(np.percentile(values, 50))


def pct(values, q):
    values = [v for v in values if v is not None]
    return float(np.percentile(values, q)) if values else None


def clock(seconds):
    if seconds is None:
        return "–"
    s = int(round(seconds))
    if s >= 3600:
        return "%d:%02d:%02d" % (s // 3600, (s // 60) % 60, s % 60)
    return "%d:%02d" % (s // 60, s % 60)


def gold_text(v):
    if v is None:
        return "–"
    for unit, size in (("T", 1e12), ("B", 1e9), ("M", 1e6), ("K", 1e3)):
        if abs(v) >= size:
            return "%.3g%s" % (v / size, unit)
    return "%.0f" % v


def gold_totals(runs, side):
    """Median over the runs of each flow's total at the run's end."""
    per_flow = defaultdict(list)
    for run in runs:
        if not run["samples"]:
            continue
        flows = run["samples"][-1].get(side) or {}
        for flow in GOLD_FLOWS:
            per_flow[flow].append(number(flows.get(flow)) or 0.0)
    return {flow: median(vals) or 0.0 for flow, vals in per_flow.items()}


def milestone_rows(runs):
    rows = []
    for key, name in MILESTONES:
        times = []
        for run in runs:
            if not run["samples"]:
                continue
            t = number((run["samples"][-1].get("milestones") or {}).get(key))
            if t is not None:
                times.append(t)
        with_samples = sum(1 for r in runs if r["samples"])
        rows.append((name, "%d / %d" % (len(times), with_samples), clock(pct(times, 10)), clock(median(times)), clock(pct(times, 90))))
    return rows


def stall_tables(runs):
    defeats = defaultdict(int)
    defeat_runs = defaultdict(set)
    passed = defaultdict(list)
    stuck = defaultdict(list)
    for i, run in enumerate(runs):
        for s in run["samples"]:
            for w in s.get("defeatWaves") or []:
                defeats[int(w)] += 1
                defeat_runs[int(w)].add(i)
            for w, secs in s.get("wavesPassed") or []:
                passed[int(w)].append(float(secs))
        if run["samples"]:
            last = run["samples"][-1]
            if last.get("wave") is not None and last.get("waveSeconds") is not None:
                stuck[int(last["wave"])].append(float(last["waveSeconds"]))
    most_defeats = sorted(defeats, key=lambda w: (-defeats[w], w))[:10]
    defeat_rows = [(w, defeats[w], len(defeat_runs[w])) for w in most_defeats]
    total = {w: sum(passed.get(w, [])) + sum(stuck.get(w, [])) for w in set(passed) | set(stuck)}
    longest = sorted(total, key=lambda w: (-total[w], w))[:10]
    long_rows = [
        (w, clock(total[w]), len(passed.get(w, [])), clock(median(passed.get(w, []))), len(stuck.get(w, [])),
         clock(median(stuck.get(w, []))))
        for w in longest
    ]
    return defeat_rows, long_rows


def table(headers, rows):
    out = ["<table><tr>" + "".join("<th>%s</th>" % html.escape(str(h)) for h in headers) + "</tr>"]
    for row in rows:
        out.append("<tr>" + "".join("<td>%s</td>" % html.escape(str(c)) for c in row) + "</tr>")
    out.append("</table>")
    return "\n".join(out)


def slug(text):
    return "".join(c if c.isalnum() or c in "-_" else "_" for c in text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", help="folder of the page and its pictures (default: the first DIR/report)")
    parser.add_argument("dirs", nargs="+", help="output folders of brackenly-lab run")
    args = parser.parse_args()
    out = args.out or os.path.join(args.dirs[0], "report")
    os.makedirs(out, exist_ok=True)

    runs = load_runs(args.dirs)
    by_doc = defaultdict(list)
    for run in runs:
        by_doc[run.get("label", "?")].append(run)
    docs = sorted(by_doc.items())
    tests = sorted({t for run in runs for t in run["groups"]})

    page = [
        "<!doctype html><html><head><meta charset='utf-8'><title>Brackenly balance lab</title><style>",
        "body{font-family:sans-serif;margin:2em;max-width:1300px} table{border-collapse:collapse;margin:0.5em 0 1.5em}",
        "td,th{border:1px solid #bbb;padding:3px 8px;text-align:right} th{background:#eee} td:first-child{text-align:left}",
        ".bad{color:#a00} img{max-width:100%;border:1px solid #ddd}",
        "</style></head><body><h1>Brackenly balance lab</h1>",
    ]
    hours = sorted({round(float(r.get("seconds", 0)) / 3600.0, 3) for r in runs})
    page.append("<p>%d runs from %s; game time per run: %s h. Times below are game time (h:mm:ss or m:ss) "
                "from the start of the run.</p>" % (len(runs), html.escape(", ".join(args.dirs)),
                                                      ", ".join("%g" % h for h in hours)))

    # The runs and what became of them.
    rows = []
    for label, doc_runs in docs:
        ok = sum(1 for r in doc_runs if r.get("status") == "ok")
        path = doc_runs[0].get("data", "")
        rows.append((label, path, len(doc_runs), ok, len(doc_runs) - ok))
    page.append("<h2>Runs</h2>")
    page.append(table(["document", "file", "runs", "finished well", "with problems"], rows))
    bad = [r for r in runs if r.get("status") != "ok"]
    if bad:
        page.append("<p class='bad'>Runs that did not finish well (their samples up to the end are used):</p>")
        page.append(table(["run", "seed", "document", "status", "detail", "game time", "folder"],
                          [(r["id"], r["seed"], r.get("label"), r.get("status"), r.get("detail", ""),
                            clock(number(r["samples"][-1].get("t")) if r["samples"] else r.get("gameSeconds")), r["dir"])
                           for r in bad]))
    with_errors = [r for r in runs if r.get("status") == "ok" and r.get("errorLines", 0) > 0]
    if with_errors:
        page.append("<p class='bad'>%d runs finished but logged error lines: %s</p>" % (
            len(with_errors), html.escape(", ".join("%d (seed %d)" % (r["id"], r["seed"]) for r in with_errors[:20]))))

    # Curves.
    page.append("<h2>Progression per document</h2>")
    curves_figure(docs, os.path.join(out, "curves-documents.png"), "per balancing document")
    page.append("<img src='curves-documents.png' alt='progression per document'>")
    if tests:
        page.append("<h2>Progression per A/B group</h2>")
        for test in tests:
            for label, doc_runs in docs:
                groups = defaultdict(list)
                for run in doc_runs:
                    if test in run["groups"]:
                        groups[run["groups"][test]].append(run)
                name = "curves-ab-%s-%s.png" % (slug(test), slug(label))
                curves_figure([("%s=%s" % (test, g), rs) for g, rs in sorted(groups.items())], os.path.join(out, name),
                              "%s: A/B test %s" % (label, test))
                page.append("<h3>%s, %s</h3><img src='%s' alt='%s'>" % (html.escape(test), html.escape(label), name,
                                                                        html.escape(test)))

    # Milestones.
    page.append("<h2>Time to the milestones</h2>")
    for label, doc_runs in docs:
        page.append("<h3>%s</h3>" % html.escape(label))
        page.append(table(["milestone", "runs that reached it", "10 %", "median", "90 %"], milestone_rows(doc_runs)))
        page.append("<p>Percentiles of the runs that reached the milestone.</p>")
    if tests:
        page.append("<h3>Per A/B group (median time to each milestone; runs)</h3>")
        rows = []
        for label, doc_runs in docs:
            for test in tests:
                groups = defaultdict(list)
                for run in doc_runs:
                    if test in run["groups"]:
                        groups[run["groups"][test]].append(run)
                for g, rs in sorted(groups.items()):
                    ms = milestone_rows(rs)
                    rows.append([label, "%s=%s" % (test, g), len(rs)] + ["%s (%s)" % (m[3], m[1].split(" ")[0]) for m in ms])
        page.append(table(["document", "group", "runs"] + [name for _, name in MILESTONES], rows))

    # Stalls.
    page.append("<h2>Where the runs stall</h2>")
    for label, doc_runs in docs:
        defeat_rows, long_rows = stall_tables(doc_runs)
        page.append("<h3>%s</h3>" % html.escape(label))
        page.append("<p>Waves with the most castle defeats:</p>")
        page.append(table(["wave", "defeats", "runs with a defeat there"], defeat_rows) if defeat_rows else "<p>none</p>")
        page.append("<p>Waves the runs spend the most time in (passed: time from the wave's start to its boss's "
                    "death; at the end: time in the wave when the run stopped):</p>")
        page.append(table(["wave", "time in all runs", "times passed", "median to pass", "runs ending there",
                           "median time there at the end"], long_rows))

    # Gold.
    page.append("<h2>Gold sources and sinks</h2>")
    gold_figure(docs, os.path.join(out, "gold.png"))
    page.append("<img src='gold.png' alt='gold sources and sinks'>")
    rows = []
    for label, doc_runs in docs:
        gained = gold_totals(doc_runs, "goldGained")
        spent = gold_totals(doc_runs, "goldSpent")
        g_total = sum(gained.values()) or 1.0
        s_total = sum(spent.values()) or 1.0
        for flow in GOLD_FLOWS:
            if gained.get(flow) or spent.get(flow):
                rows.append((label, flow, gold_text(gained.get(flow)), "%.1f %%" % (100 * gained.get(flow, 0) / g_total),
                             gold_text(spent.get(flow)), "%.1f %%" % (100 * spent.get(flow, 0) / s_total)))
    page.append("<p>Median run, whole run:</p>")
    page.append(table(["document", "flow", "gained", "share", "spent", "share"], rows))
    page.append("</body></html>")

    index = os.path.join(out, "index.html")
    with open(index, "w", encoding="utf-8") as f:
        f.write("\n".join(page))
    print("lab report: %s (%d runs)" % (index, len(runs)))


if __name__ == "__main__":
    main()
