#!/usr/bin/env python3
"""brackenly-collector through the program itself: what it stores and answers, the modes it can be
told to answer in, the figures of its report, and a real game run pointed at it as the README says.

  test_collector.py COLLECTOR GAME [unittest arguments]
"""
import datetime
import http.client
import json
import os
import shutil
import socket
import sqlite3
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

COLLECTOR = ""
GAME = ""


def ms(day, hour, minute=0, second=0):
    moment = datetime.datetime(2027, 1, day, hour, minute, second, tzinfo=datetime.timezone.utc)
    return int(moment.timestamp() * 1000)


class Running:
    """A collector started with `serve` in a scratch folder, stopped at the end."""

    def __init__(self, folder, *extra):
        self.folder = folder
        ready = os.path.join(folder, "ready.json")
        self.process = subprocess.Popen([COLLECTOR, "serve", "--dir", folder, "--port", "0", "--lifetime", "300"]
                                        + list(extra), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 15
        while not os.path.exists(ready):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("the collector did not come up: %s" % self.process.stdout.read().decode())
            time.sleep(0.05)
        with open(ready) as f:
            self.ready = json.load(f)
        self.port = self.ready["port"]
        self.context = ssl.create_default_context(cafile=self.ready["cert"])

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()

    def mode(self, mode):
        subprocess.run([COLLECTOR, "mode", "--dir", self.folder, mode], check=True, stdout=subprocess.DEVNULL)

    def post(self, body, path="/eventv5", content_type="application/x-www-form-urlencoded", timeout=10):
        connection = http.client.HTTPSConnection("127.0.0.1", self.port, context=self.context, timeout=timeout)
        try:
            connection.request("POST", path, body=body, headers={"Content-Type": content_type})
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def upload(self, events, **kwargs):
        return self.post(urllib.parse.urlencode({"datas": json.dumps(events)}), **kwargs)

    def rows(self, query="SELECT type, time, sid, app_id, version, os, os_version, udid, json FROM events ORDER BY id"):
        db = sqlite3.connect(self.ready["db"])
        try:
            return db.execute(query).fetchall()
        finally:
            db.close()


def event(type_, sid, udid, at, **members):
    e = {"type": type_, "time": at, "sid": sid, "app_id": "com.orrivex.brackenly", "version": "1.24.0",
         "os": "android", "os_version": 0, "udid": udid}
    e.update(members)
    return e


class Scratch(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="brackenly-collector-test-")
        self.addCleanup(shutil.rmtree, self.dir, True)


class CollectorServes(Scratch):
    def setUp(self):
        super().setUp()
        self.collector = Running(os.path.join(self.dir, "collector"))
        self.addCleanup(self.collector.stop)

    def test_stores_one_row_per_event_and_answers_as_the_client_expects(self):
        sent = [event("install", "s1", "u1", ms(5, 10), ab_optimalPrice=0),
                event("tutorialStep1", "s1", "u1", ms(5, 10, 0, 1), text="quote \" backslash \\ \u00e9", playerLevel=1)]
        self.assertEqual(self.collector.upload(sent), (200, b""))
        rows = self.collector.rows()
        self.assertEqual(len(rows), 2)
        for row, e in zip(rows, sent):
            self.assertEqual(row[:8], tuple(e[c] for c in ("type", "time", "sid", "app_id", "version", "os",
                                                          "os_version", "udid")))
            self.assertEqual(json.loads(row[8], object_pairs_hook=list), list(e.items()), "every member, in order")
        # The members stay queryable in SQL.
        self.assertEqual(self.collector.rows("SELECT json_extract(json, '$.playerLevel') FROM events "
                                             "WHERE type = 'tutorialStep1'"), [(1,)])

    def test_refuses_what_is_not_an_upload_and_stores_nothing_of_it(self):
        good = urllib.parse.urlencode({"datas": json.dumps([event("x", "s", "u", 1)])})
        cases = [
            ("another path", dict(body=good, path="/eventv4"), 404),
            ("no datas field", dict(body="data=%5B%5D"), 400),
            ("datas not JSON", dict(body="datas=%5Bnope"), 400),
            ("datas an object", dict(body=urllib.parse.urlencode({"datas": "{}"})), 400),
            ("events that are not objects", dict(body=urllib.parse.urlencode({"datas": "[1,2]"})), 400),
            ("not a form", dict(body=good, content_type="application/json"), 400),
        ]
        for name, request, status in cases:
            with self.subTest(name):
                self.assertEqual(self.collector.post(**request)[0], status)
        self.assertEqual(self.collector.rows("SELECT COUNT(*) FROM events"), [(0,)])
        self.assertEqual(self.collector.rows("SELECT status FROM requests ORDER BY id"),
                         [(status,) for _, _, status in cases])

    def test_each_mode_answers_as_told_and_keeps_nothing_the_game_sends_again(self):
        batch = [event("session_start", "s", "u", ms(5, 10))]
        for mode, expected in [("fail", 500), ("drop", http.client.RemoteDisconnected),
                               ("refuse", (ConnectionError, ssl.SSLError)), ("stall", TimeoutError)]:
            with self.subTest(mode):
                self.collector.mode(mode)
                if isinstance(expected, int):
                    self.assertEqual(self.collector.upload(batch)[0], expected)
                else:
                    with self.assertRaises(expected):
                        self.collector.upload(batch, timeout=1.5)
        self.assertEqual(self.collector.rows("SELECT COUNT(*) FROM events"), [(0,)])
        self.collector.mode("ok")
        self.assertEqual(self.collector.upload(batch), (200, b""))
        self.assertEqual(self.collector.rows("SELECT COUNT(*) FROM events"), [(1,)])

    def test_keeps_its_certificate_across_restarts_and_serves_loopback_only(self):
        with open(self.collector.ready["cert"], "rb") as f:
            before = f.read()
        again = subprocess.run([COLLECTOR, "serve", "--dir", self.collector.folder, "--port", "0", "--lifetime", "0.3"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.assertEqual(again.returncode, 0, again.stderr)
        with open(self.collector.ready["cert"], "rb") as f:
            self.assertEqual(f.read(), before, "the game's caFile stays valid")
        for host in ("0.0.0.0", "192.0.2.7"):
            outside = subprocess.run([COLLECTOR, "serve", "--dir", os.path.join(self.dir, "outside"), "--host", host],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=10)
            self.assertEqual(outside.returncode, 2)
            self.assertIn(b"loopback", outside.stderr)


class CollectorReport(Scratch):
    def test_funnel_days_return_groups_and_frequent_events(self):
        collector = Running(os.path.join(self.dir, "collector"))
        self.addCleanup(collector.stop)
        steps = lambda sid, udid, day, hour, n, group: [
            event("tutorialStep%d" % k, sid, udid, ms(day, hour, k), ab_optimalPrice=group, enemyLevel=k)
            for k in range(1, n + 1)]
        # Device A: the whole tutorial on the 5th, back on the 6th and the 12th. Device B: four steps
        # on the 5th, never back. Device C: first seen on the 6th, two steps.
        uploads = [
            [event("session_start", "a1", "A", ms(5, 10), ab_optimalPrice=0)] + steps("a1", "A", 5, 10, 12, 0),
            [event("session_start", "b1", "B", ms(5, 11), ab_optimalPrice=1)] + steps("b1", "B", 5, 11, 4, 1),
            [event("session_start", "a2", "A", ms(6, 9), ab_optimalPrice=0),
             event("purchase", "a2", "A", ms(6, 9, 30), ab_optimalPrice=0)],
            [event("session_start", "c1", "C", ms(6, 20), ab_optimalPrice=1)] + steps("c1", "C", 6, 20, 2, 1),
            [event("session_start", "a3", "A", ms(12, 8), ab_optimalPrice=0)],
        ]
        for batch in uploads:
            self.assertEqual(collector.upload(batch)[0], 200)
        out = subprocess.run([COLLECTOR, "report", "--dir", collector.folder, "--json", "--utc"], check=True,
                             stdout=subprocess.PIPE).stdout
        r = json.loads(out)
        self.assertEqual((r["events"], r["sessions"], r["devices"]), (24, 5, 3))
        funnel = {row["event"]: (row["sessions"], row["devices"]) for row in r["tutorialFunnel"]}
        self.assertEqual([funnel["tutorialStep%d" % k] for k in (1, 2, 3, 4, 5, 12)],
                         [(3, 3), (3, 3), (2, 2), (2, 2), (1, 1), (1, 1)])
        self.assertEqual([(d["day"], d["sessions"], d["devices"]) for d in r["perDay"]],
                         [("2027-01-05", 2, 2), ("2027-01-06", 2, 2), ("2027-01-12", 1, 1)])
        self.assertEqual(r["perDay"][0]["playSeconds"], 720 + 240, "a1 runs 12 minutes, b1 4")
        self.assertEqual(r["retention"], [
            {"firstDay": "2027-01-05", "devices": 2, "day1": 1, "day7": 1},
            # The 13th is past the data, so day 7 of the 6th cannot be told yet.
            {"firstDay": "2027-01-06", "devices": 1, "day1": 0, "day7": None},
        ])
        groups = r["abTests"]["optimalPrice"]
        self.assertEqual(sorted(groups), ["0", "1"])
        self.assertEqual((groups["0"]["devices"], groups["0"]["sessions"], groups["0"]["finishedTutorial"],
                          groups["0"]["purchases"], groups["0"]["medianHighestWave"]), (1, 3, 1, 1, 12))
        self.assertEqual((groups["1"]["devices"], groups["1"]["sessions"], groups["1"]["finishedTutorial"],
                          groups["1"]["purchases"]), (2, 2, 0, 0))
        self.assertEqual(r["topEvents"][0], {"event": "session_start", "count": 5, "devices": 3})
        text = subprocess.run([COLLECTOR, "report", "--dir", collector.folder, "--utc"], check=True,
                              stdout=subprocess.PIPE).stdout.decode()
        for heading in ("Tutorial funnel", "per day", "Return of devices", "A/B groups", "Most frequent events"):
            self.assertIn(heading, text)


class GameEndToEnd(Scratch):
    """The README's two commands, with a free port instead of 8443, then the report."""

    def run_game(self, settings, data, when, seconds):
        result = subprocess.run([GAME, "--headless", "--autoplay", "--seconds", str(seconds), "--settings", settings,
                                 "--data-dir", data, "--fake-now", when],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr.decode())

    def test_a_game_run_shows_its_tutorial_funnel_and_its_return(self):
        collector = Running(os.path.join(self.dir, "collector"))
        self.addCleanup(collector.stop)
        settings = collector.ready["settings"]
        data = os.path.join(self.dir, "game")
        # The first day plays through the tutorial (some eight game-seconds); the same device comes back a day and a week later.
        self.run_game(settings, data, "2027-01-05T10:00:00", 90)
        self.run_game(settings, data, "2027-01-06T10:00:00", 30)
        self.run_game(settings, data, "2027-01-12T10:00:00", 30)
        # Every kind of event, not only the most frequent: "install" comes once among a few dozen kinds.
        r = json.loads(subprocess.run([COLLECTOR, "report", "--dir", collector.folder, "--json", "--utc", "--top", "1000"],
                                      check=True, stdout=subprocess.PIPE).stdout)
        funnel = [(row["event"], row["sessions"]) for row in r["tutorialFunnel"][:12]]
        self.assertEqual(funnel, [("tutorialStep%d" % k, 1) for k in range(1, 13)], "every step, in the first session")
        self.assertEqual(r["devices"], 1)
        self.assertEqual([d["day"] for d in r["perDay"]], ["2027-01-05", "2027-01-06", "2027-01-12"])
        self.assertEqual(r["retention"], [{"firstDay": "2027-01-05", "devices": 1, "day1": 1, "day7": 1}])
        self.assertIn("install", [row["event"] for row in r["topEvents"]])


if __name__ == "__main__":
    COLLECTOR, GAME = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
