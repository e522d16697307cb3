"""End-to-end tests of brackenly-lab and the game's sampler, through the real programs.

The build gives the paths in BRACKENLY_LAB (the lab), BRACKENLY_GAME (the game) and
BRACKENLY_ASSETS_DIR (the shipped assets). Each test class is one ctest test.
"""

import csv
import json
import os
import shutil
import stat
import subprocess
import tempfile
import textwrap
import unittest

LAB = os.environ.get("BRACKENLY_LAB", "brackenly-lab")
GAME = os.environ.get("BRACKENLY_GAME", "brackenly")
ASSETS = os.environ.get("BRACKENLY_ASSETS_DIR", "assets")
SHIPPED = os.path.join(ASSETS, "data.json")


def lab(*args, **kw):
    return subprocess.run([LAB, *args], capture_output=True, text=True, timeout=600, **kw)


def game(*args):
    return subprocess.run([GAME, "--headless", "--fixed-dt", "0.0166666667", *args], capture_output=True, text=True,
                          timeout=600)


def read_jsonl(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="lab-test-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def path(self, *names):
        return os.path.join(self.dir, *names)

    def changed_document(self, name, change):
        with open(SHIPPED, encoding="utf-8") as f:
            doc = json.load(f)
        change(doc)
        path = self.path(name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f)
        return path

    def assertGoldAddsUp(self, samples, start_gold=2000.0):
        # The ledger must account for every coin: gold now = start + gained - spent, at every line.
        for s in samples:
            expected = start_gold + sum(s["goldGained"].values()) - sum(s["goldSpent"].values())
            self.assertAlmostEqual(s["gold"], expected, delta=1e-6 * max(1.0, abs(expected)), msg=s["t"])


class TinySweep(Folder):
    """Two runs of a game-minute over two documents, planned, run and reported."""

    def test_sweep_runs_samples_and_reports(self):
        cheaper = self.changed_document("cheaper.json", lambda d: d["miscData"].update(baseWeaponCost=250.0))
        out = self.path("out")
        r = lab("sweep", "--seeds", "1", "--minutes", "1", "--jobs", "2", "--ab", "adBonusOnBoss=1",
                "--data", "shipped=" + SHIPPED, "--data", cheaper, "--out", out)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("2 of 2 runs finished well", r.stderr)
        self.assertIn("game-hours per wall second", r.stderr)

        labels = set()
        for run in ("run-0001", "run-0002"):
            info = json.load(open(os.path.join(out, run, "run.json")))
            self.assertEqual(info["status"], "ok")
            labels.add(info["label"])
            samples = read_jsonl(os.path.join(out, run, "samples.jsonl"))
            # One line at the start and one per game-minute.
            self.assertEqual([round(s["t"] / 60) for s in samples], [0, 1])
            self.assertEqual(samples[-1]["ab"]["adBonusOnBoss"], 1)
            self.assertIsNotNone(samples[-1]["milestones"]["tutorialEnd"])
            self.assertGoldAddsUp(samples)
        self.assertEqual(labels, {"shipped", "cheaper"})

        page = open(os.path.join(out, "report", "index.html"), encoding="utf-8").read()
        for text in ("first merge", "end of the tutorial", "wave 100", "Where the runs stall", "Gold sources and sinks",
                     "cheaper", "shipped"):
            self.assertIn(text, page)
        for picture in ("curves-documents.png", "gold.png", "curves-ab-adBonusOnBoss-shipped.png"):
            with open(os.path.join(out, "report", picture), "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", picture)
            self.assertIn(picture, page)

        # A second call finds both runs done and plays nothing again.
        before = os.path.getmtime(os.path.join(out, "run-0001", "samples.jsonl"))
        again = lab("run", "--out", out, os.path.join(out, "plan.txt"))
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(os.path.getmtime(os.path.join(out, "run-0001", "samples.jsonl")), before)

    def test_plan_is_a_plain_list_that_slices_by_id(self):
        r = lab("plan", "--seeds", "3-5", "--minutes", "1", "--ab", "adBonusInterval=1,2", "--data", SHIPPED)
        self.assertEqual(r.returncode, 0, r.stderr)
        runs = [json.loads(line) for line in r.stdout.splitlines() if line and not line.startswith("#")]
        self.assertEqual([(x["id"], x["seed"], x["ab"]["adBonusInterval"]) for x in runs],
                         [(1, 3, 1), (2, 4, 1), (3, 5, 1), (4, 3, 2), (5, 4, 2), (6, 5, 2)])
        with open(self.path("runs.txt"), "w") as f:
            f.write(r.stdout)
        for bad in ("0", "3-1", "x", "1-"):
            slice_ = lab("run", "--only", bad, "--out", self.path("out"), self.path("runs.txt"))
            self.assertEqual(slice_.returncode, 2, bad)
            self.assertIn("--only", slice_.stderr)
        for args in (["--seeds", "0"], ["--seeds", "5-2"], ["--minutes", "0"], ["--hours", "1", "--minutes", "5"],
                     ["--ab", "nosuch=1"], ["--ab", "adBonusInterval=4"], ["--start", "soon"], ["--bogus"]):
            bad_plan = lab("plan", *args)
            self.assertEqual(bad_plan.returncode, 2, args)
            self.assertEqual(len(bad_plan.stderr.strip().splitlines()), 1, bad_plan.stderr)
        one = lab("run", "--only", "2", "--jobs", "1", "--out", self.path("out"), self.path("runs.txt"))
        self.assertEqual(one.returncode, 0, one.stderr)
        self.assertEqual(sorted(os.listdir(self.path("out"))), ["run-0002"])
        self.assertEqual(json.load(open(self.path("out", "run-0002", "run.json")))["seed"], 4)


class BadDocument(Folder):
    """A broken balancing document stops the lab before any run, with the game's loader's line."""

    def test_plan_and_run_refuse_a_broken_document(self):
        cases = [
            ("not-json.json", None, "not-json.json"),
            ("bad-type.json", lambda d: d["weapons"][3].update(typeId=7), "weapons[3]"),
            ("no-packs.json", lambda d: d["enemyData"].update(packCount=0), "packCount"),
        ]
        for name, change, mention in cases:
            with self.subTest(name):
                if change:
                    path = self.changed_document(name, change)
                else:
                    path = self.path(name)
                    with open(path, "w") as f:
                        f.write("{ \"weapons\": [")
                r = lab("plan", "--data", path)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stdout, "")
                lines = r.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, r.stderr)
                self.assertIn("bad balancing document", lines[0])
                self.assertIn(mention, lines[0])

        # A document broken after the plan was made stops `run` before the first game starts.
        doc = self.changed_document("later.json", lambda d: None)
        plan = lab("plan", "--seeds", "2", "--minutes", "1", "--data", doc)
        self.assertEqual(plan.returncode, 0, plan.stderr)
        with open(self.path("runs.txt"), "w") as f:
            f.write(plan.stdout)
        self.changed_document("later.json", lambda d: d["weapons"][0].update(level=5))
        r = lab("run", "--out", self.path("out"), self.path("runs.txt"))
        self.assertEqual(r.returncode, 1)
        self.assertIn("later.json", r.stderr)
        self.assertFalse(os.path.exists(self.path("out", "run-0001")))

    def test_game_options_of_the_lab(self):
        # The game's own checks of the options the lab passes: one line and exit 2 for a bad value,
        # the loader's line and exit 1 for a broken document.
        for args in (["--ab", "nosuch=1"], ["--ab", "optimalPrice=2"], ["--ab", "adBonusInterval=0"],
                     ["--ab", "optimalPrice"], ["--ab", "adBonusOnBoss=one"], ["--samples", ""]):
            with self.subTest(args):
                r = game(*args, "--seconds", "1", "--data-dir", self.path("data"))
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
        broken = self.changed_document("broken.json", lambda d: d["weapons"][2].update(typeId=9))
        r = game("--data", broken, "--seconds", "1", "--data-dir", self.path("data"))
        self.assertEqual(r.returncode, 1)
        self.assertIn("broken.json", r.stderr)


class Sampler(Folder):
    """The game's sampler on its own: CSV form, forced A/B groups, the gold ledger, a given save."""

    def test_csv_samples_with_forced_groups(self):
        samples = self.path("samples.csv")
        r = game("--autoplay", "--seconds", "70", "--seed", "4", "--data-dir", self.path("data"), "--samples", samples,
                 "--ab", "optimalPrice=1", "--ab", "adBonusInterval=2", "--ab", "adBonusOnBoss=0")
        self.assertEqual(r.returncode, 0, r.stderr[-2000:])
        rows = list(csv.DictReader(open(samples, newline="")))
        # The start, one game-minute, and the last line at the quit between two minutes.
        self.assertEqual([round(float(x["t"])) for x in rows], [0, 60, 70])
        for row in rows:
            self.assertEqual((row["ab.optimalPrice"], row["ab.adBonusInterval"], row["ab.adBonusOnBoss"]), ("1", "2", "0"))
            gained = sum(float(row["gained." + f]) for f in ("enemies", "bosses", "rewards", "offline", "other"))
            spent = sum(float(row["spent." + f]) for f in ("ballistas", "prestige", "other"))
            self.assertAlmostEqual(float(row["gold"]), 2000 + gained - spent, delta=1e-3)
        self.assertEqual(rows[0]["milestone.firstMerge"], "")
        self.assertNotEqual(rows[-1]["milestone.firstMerge"], "")

    def test_run_from_a_given_save_counts_reached_milestones_at_zero(self):
        first = game("--autoplay", "--seconds", "60", "--seed", "2", "--data-dir", self.path("earlier"))
        self.assertEqual(first.returncode, 0, first.stderr[-2000:])
        with open(self.path("runs.txt"), "w") as f:
            f.write(lab("plan", "--seeds", "1", "--minutes", "1", "--save", self.path("earlier")).stdout)
        r = lab("run", "--out", self.path("out"), self.path("runs.txt"))
        self.assertEqual(r.returncode, 0, r.stderr)
        samples = read_jsonl(self.path("out", "run-0001", "samples.jsonl"))
        self.assertEqual(samples[0]["milestones"]["firstMerge"], 0)
        self.assertEqual(samples[0]["milestones"]["tutorialEnd"], 0)
        self.assertGreater(samples[0]["wave"], 1)
        bad = lab("plan", "--save", self.path("nothing-here"))
        self.assertEqual(bad.returncode, 1)
        self.assertIn("bad saved game", bad.stderr)


FAKE_GAME = textwrap.dedent("""\
    #!/bin/sh
    # A stand-in for the game: its seed says how the run ends.
    while [ $# -gt 0 ]; do
      case "$1" in
        --samples) samples="$2"; shift ;;
        --seconds) seconds="$2"; shift ;;
        --seed) seed="$2"; shift ;;
      esac
      shift
    done
    line() { echo "{\\"t\\":$1,\\"wave\\":1,\\"milestones\\":{},\\"goldGained\\":{},\\"goldSpent\\":{}}" >> "$samples"; }
    line 0
    case "$seed" in
      1) line 60; echo "about to fail" >&2; kill -SEGV $$ ;;
      2) echo "bad start" >&2; exit 3 ;;
      3) line 60; line 120 ;;
      4) line 60 ;;
      5) sleep 30 ;;
    esac
    """)


class CrashedRun(Folder):
    """A run that crashes, fails, stops short or hangs is named with its seed and its files are kept."""

    def test_problem_runs_are_reported_with_their_seeds(self):
        fake = self.path("fake-game")
        with open(fake, "w") as f:
            f.write(FAKE_GAME)
        os.chmod(fake, os.stat(fake).st_mode | stat.S_IEXEC)
        with open(self.path("runs.txt"), "w") as f:
            f.write(lab("plan", "--seeds", "5", "--minutes", "2").stdout)
        out = self.path("out")
        r = lab("run", "--game", fake, "--jobs", "5", "--stall-timeout", "1", "--out", out, self.path("runs.txt"))
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("1 of 5 runs finished well", r.stderr)
        expected = {1: ("crashed", "signal 11"), 2: ("failed", "exit code 3"), 3: ("ok", ""),
                    4: ("incomplete", "stopped at 60 of 120"), 5: ("stalled", "no new sample")}
        for seed, (status, detail) in expected.items():
            info = json.load(open(os.path.join(out, "run-%04d" % seed, "run.json")))
            self.assertEqual(info["status"], status, seed)
            self.assertIn(detail, info["detail"])
            if status != "ok":
                self.assertIn("run %d (seed %d, shipped) %s" % (seed, seed, status), r.stderr)
        self.assertIn("last line on stderr: about to fail", r.stderr)
        self.assertEqual(len(read_jsonl(os.path.join(out, "run-0001", "samples.jsonl"))), 2)

        report = lab("report", out)
        self.assertEqual(report.returncode, 0, report.stderr)
        page = open(os.path.join(out, "report", "index.html"), encoding="utf-8").read()
        self.assertIn("did not finish well", page)
        self.assertIn("signal 11", page)
        self.assertIn(os.path.join(out, "run-0001"), page)


if __name__ == "__main__":
    unittest.main()
