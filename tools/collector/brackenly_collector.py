#!/usr/bin/env python3
"""brackenly-collector: the game's event collector for development, on this machine only.

  brackenly-collector serve  [--dir DIR] [--port N] [--cert FILE --key FILE] [--mode MODE]
  brackenly-collector mode   [--dir DIR] ok|fail|stall|refuse|drop
  brackenly-collector report [--dir DIR | --db FILE] [--json] [--utc] [--top N]

`serve` answers the game's uploads (HTTPS POST of the form field "datas" to /eventv5) on a loopback
address, with a certificate it makes in DIR (or the one given), and stores every event as one row of
the SQLite database DIR/events.sqlite: the members every event has as columns, the whole event as
JSON. It writes DIR/game-settings.json, the settings file that points the game at it
(--settings DIR/game-settings.json). `mode` tells a running collector how to answer from the next
upload on: ok (200), fail (500), stall (no answer until the game gives up), refuse (the connection is
reset before TLS), drop (the request is read, the connection closed without an answer); only "ok"
stores the events, as the game sends the others again. `report` reads the database: the tutorial
funnel, sessions and play time per day, day-1 and day-7 return of devices, the A/B groups side by
side and the most frequent events.
"""
import argparse
import datetime
import http.server
import ipaddress
import json
import os
import signal
import socket
import sqlite3
import ssl
import struct
import subprocess
import sys
import threading
import time
import urllib.parse

UPLOAD_PATH = "/eventv5"
MODES = ("ok", "fail", "stall", "refuse", "drop")
# The members every event of the game's client starts with; they get columns of their own.
COLUMNS = ("type", "time", "sid", "app_id", "version", "os", "os_version", "udid")
TUTORIAL_STEPS = 12

SCHEMA = """
CREATE TABLE IF NOT EXISTS requests (
    id INTEGER PRIMARY KEY,
    received TEXT NOT NULL,      -- UTC, ISO 8601
    path TEXT NOT NULL,
    answer TEXT NOT NULL,        -- the mode it was answered in, or why it was refused
    status INTEGER,              -- HTTP status sent; NULL when none was
    events INTEGER NOT NULL,     -- events stored from it
    bytes INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY,
    request_id INTEGER NOT NULL REFERENCES requests(id),
    type TEXT, time INTEGER, sid TEXT, app_id TEXT, version TEXT, os TEXT, os_version INTEGER, udid TEXT,
    json TEXT NOT NULL           -- the whole event, every member in its order
);
CREATE INDEX IF NOT EXISTS events_type ON events(type);
CREATE INDEX IF NOT EXISTS events_sid ON events(sid);
CREATE INDEX IF NOT EXISTS events_udid ON events(udid);
"""


def default_dir():
    base = os.environ.get("XDG_STATE_HOME") or os.path.join(os.path.expanduser("~"), ".local", "state")
    return os.path.join(base, "brackenly-collector")


def fail(message):
    print("brackenly-collector: " + message, file=sys.stderr)
    sys.exit(2)


def open_db(path):
    db = sqlite3.connect(path, timeout=30)
    db.execute("PRAGMA journal_mode=WAL")
    db.executescript(SCHEMA)
    return db


# ---- serve ------------------------------------------------------------------------------------

def certificate_usable(cert):
    if not os.path.exists(cert):
        return False
    # Still valid for a day at least.
    return subprocess.run(["openssl", "x509", "-checkend", "86400", "-noout", "-in", cert],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def make_certificate(folder, host):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    if certificate_usable(cert) and os.path.exists(key):
        return cert, key
    names = "IP:127.0.0.1,IP:::1,DNS:localhost"
    if host not in ("127.0.0.1", "::1", "localhost"):
        names += ",IP:" + host
    try:
        subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-days", "365", "-subj", "/CN=brackenly-collector", "-addext", "subjectAltName=" + names,
             "-keyout", key + ".tmp", "-out", cert + ".tmp"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except FileNotFoundError:
        fail("openssl is needed to make the certificate (apt-get install openssl), or give --cert and --key")
    except subprocess.CalledProcessError as e:
        fail("openssl could not make the certificate: " + e.stderr.decode(errors="replace").strip())
    os.chmod(key + ".tmp", 0o600)
    os.replace(key + ".tmp", key)
    os.replace(cert + ".tmp", cert)
    return cert, key


def write_atomic(path, text):
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def read_mode(folder):
    try:
        with open(os.path.join(folder, "mode"), encoding="utf-8") as f:
            mode = f.read().strip()
    except OSError:
        return "ok"
    return mode if mode in MODES else "ok"


def now_text():
    return datetime.datetime.now(datetime.timezone.utc).isoformat(timespec="milliseconds")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "brackenly-collector"
    sys_version = ""

    def log_message(self, format, *args):
        pass

    def record(self, path, answer, status, events, size):
        db = open_db(self.server.db_path)
        try:
            with db:
                cursor = db.execute(
                    "INSERT INTO requests (received, path, answer, status, events, bytes) VALUES (?, ?, ?, ?, ?, ?)",
                    (now_text(), path, answer, status, len(events), size))
                request_id = cursor.lastrowid
                db.executemany(
                    "INSERT INTO events (request_id, type, time, sid, app_id, version, os, os_version, udid, json) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    [(request_id,) + tuple(column_value(e.get(c)) for c in COLUMNS) +
                     (json.dumps(e, ensure_ascii=False),) for e in events])
        finally:
            db.close()
        types = {}
        for e in events:
            # Names come from the network: only printable characters reach the terminal.
            name = "".join(c if c.isprintable() else "?" for c in str(e.get("type")))[:60]
            types[name] = types.get(name, 0) + 1
        summary = ", ".join("%s x%d" % (t, n) if n > 1 else t for t, n in list(types.items())[:6])
        if len(types) > 6:
            summary += ", ..."
        print("%s POST %s -> %s %s%s" % (time.strftime("%H:%M:%S"), path, status if status else "no answer", answer,
                                        (": %d events (%s)" % (len(events), summary)) if events else ""), flush=True)

    def answer(self, status, text=""):
        body = text.encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

    def do_GET(self):
        db = open_db(self.server.db_path)
        try:
            count = db.execute("SELECT COUNT(*) FROM events").fetchone()[0]
        finally:
            db.close()
        self.answer(200, "brackenly-collector: %d events stored; the game posts to %s\n" % (count, UPLOAD_PATH))

    def do_POST(self):
        path = self.path
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            length = -1
        if length < 0:
            self.record(path, "refused: no Content-Length", 411, [], 0)
            return self.answer(411, "a Content-Length is needed\n")
        if length > self.server.max_body:
            self.record(path, "refused: %d bytes is too large" % length, 413, [], length)
            return self.answer(413, "at most %d bytes\n" % self.server.max_body)
        body = self.rfile.read(length)
        mode = read_mode(self.server.folder)
        if mode == "drop":
            self.record(path, "drop", None, [], len(body))
            self.close_connection = True
            return
        if mode == "stall":
            self.record(path, "stall", None, [], len(body))
            self.connection.settimeout(1.0)
            deadline = time.monotonic() + self.server.stall_seconds
            while time.monotonic() < deadline and not self.server.stopping.is_set():
                try:
                    if not self.connection.recv(1):
                        break
                except socket.timeout:
                    continue
                except OSError:
                    break
            self.close_connection = True
            return
        if mode == "fail":
            self.record(path, "fail", 500, [], len(body))
            return self.answer(500, "told to fail\n")
        if urllib.parse.urlsplit(path).path != UPLOAD_PATH:
            self.record(path, "refused: unknown path", 404, [], len(body))
            return self.answer(404, "the game posts to %s\n" % UPLOAD_PATH)
        events, problem = parse_upload(self.headers.get("Content-Type", ""), body)
        if problem:
            self.record(path, "refused: " + problem, 400, [], len(body))
            return self.answer(400, problem + "\n")
        self.record(path, "ok", 200, events, len(body))
        self.answer(200)


def column_value(value):
    if value is None or isinstance(value, (int, float, str)):
        return value
    return json.dumps(value)


def parse_upload(content_type, body):
    """The events of one upload, or a reason it is not one."""
    if content_type.split(";")[0].strip().lower() != "application/x-www-form-urlencoded":
        return None, "the body must be an HTML form (application/x-www-form-urlencoded)"
    try:
        fields = urllib.parse.parse_qs(body.decode("ascii"), keep_blank_values=True, strict_parsing=False,
                                       encoding="utf-8", errors="strict")
    except (UnicodeDecodeError, ValueError):
        return None, "the form is not percent-encoded UTF-8"
    if "datas" not in fields:
        return None, "the form has no field \"datas\""
    try:
        events = json.loads(fields["datas"][0])
    except ValueError as e:
        return None, "\"datas\" is not JSON (%s)" % e
    if not isinstance(events, list) or not all(isinstance(e, dict) for e in events):
        return None, "\"datas\" must be a JSON array of event objects"
    return events, None


class Collector(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, context, folder, db_path, max_body, stall_seconds):
        family = socket.AF_INET6 if ":" in address[0] else socket.AF_INET
        self.address_family = family
        super().__init__(address, Handler)
        self.context = context
        self.folder = folder
        self.db_path = db_path
        self.max_body = max_body
        self.stall_seconds = stall_seconds
        self.stopping = threading.Event()

    def finish_request(self, request, client_address):
        # TLS is set up here, in the connection's own thread, so a slow or silent client holds up
        # nobody else.
        if read_mode(self.folder) == "refuse":
            request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            print("%s connection refused (mode refuse)" % time.strftime("%H:%M:%S"), flush=True)
            return
        request.settimeout(30)
        try:
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError) as e:
            print("%s TLS handshake failed: %s" % (time.strftime("%H:%M:%S"), e), flush=True)
            return
        try:
            self.RequestHandlerClass(tls, client_address, self)
        finally:
            try:
                tls.close()
            except OSError:
                pass


def serve(args):
    folder = os.path.abspath(args.dir)
    os.makedirs(folder, exist_ok=True)
    host = "127.0.0.1" if args.host == "localhost" else args.host
    try:
        if not ipaddress.ip_address(host).is_loopback:
            fail("serves loopback addresses only (127.0.0.1, ::1); %s is not one" % args.host)
    except ValueError:
        fail("--host must be a loopback address such as 127.0.0.1, not %r" % args.host)
    if bool(args.cert) != bool(args.key):
        fail("--cert and --key go together")
    if args.cert:
        cert, key = os.path.abspath(args.cert), os.path.abspath(args.key)
    else:
        cert, key = make_certificate(folder, host)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    try:
        context.load_cert_chain(cert, key)
    except (ssl.SSLError, OSError) as e:
        fail("cannot use the certificate %s with key %s: %s" % (cert, key, e))
    db_path = os.path.abspath(args.db) if args.db else os.path.join(folder, "events.sqlite")
    open_db(db_path).close()
    write_atomic(os.path.join(folder, "mode"), args.mode + "\n")
    try:
        server = Collector((host, args.port), context, folder, db_path, args.max_body, args.stall_seconds)
    except OSError as e:
        fail("cannot listen on %s port %d: %s" % (host, args.port, e.strerror or e))
    port = server.server_address[1]
    address = "[%s]:%d" % (host, port) if ":" in host else "%s:%d" % (host, port)
    settings = os.path.join(folder, "game-settings.json")
    write_atomic(settings, json.dumps({"analytics": {"collectorHost": address, "caFile": cert}}, indent=2) + "\n")
    write_atomic(os.path.join(folder, "ready.json"),
                 json.dumps({"port": port, "host": host, "cert": cert, "db": db_path, "settings": settings,
                             "pid": os.getpid()}))

    def stop(*_):
        server.stopping.set()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    if args.lifetime > 0:
        timer = threading.Timer(args.lifetime, stop)
        timer.daemon = True
        timer.start()
    print("brackenly-collector: https://%s%s, events in %s" % (address, UPLOAD_PATH, db_path), flush=True)
    print("  point the game at it:  brackenly --settings %s" % settings, flush=True)
    print("  answering: %s (change with: brackenly-collector mode --dir %s MODE)" % (args.mode, folder), flush=True)
    server.serve_forever(poll_interval=0.1)
    server.server_close()
    # Everything into the database file itself, so that a copy of events.sqlite alone is complete.
    db = open_db(db_path)
    try:
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    finally:
        db.close()
    try:
        os.remove(os.path.join(folder, "ready.json"))
    except OSError:
        pass


def set_mode(args):
    folder = os.path.abspath(args.dir)
    if not os.path.isdir(folder):
        fail("no collector folder at %s" % folder)
    write_atomic(os.path.join(folder, "mode"), args.mode + "\n")
    print("brackenly-collector: answering %s from the next upload on" % args.mode)


# ---- report -----------------------------------------------------------------------------------

def load_events(db_path):
    if not os.path.exists(db_path):
        fail("no database at %s (start the collector with serve first)" % db_path)
    db = sqlite3.connect("file:%s?mode=ro" % urllib.parse.quote(db_path), uri=True, timeout=30)
    try:
        rows = db.execute("SELECT type, time, sid, udid, json FROM events ORDER BY time, id").fetchall()
    finally:
        db.close()
    events = []
    for type_, t, sid, udid, text in rows:
        try:
            members = json.loads(text)
        except ValueError:
            members = {}
        events.append({"type": type_, "time": t if isinstance(t, (int, float)) else None, "sid": sid or "?",
                       "udid": udid or "?", "members": members})
    return events


def day_of(ms, utc):
    moment = datetime.datetime.fromtimestamp(ms / 1000.0, datetime.timezone.utc)
    return (moment if utc else moment.astimezone()).date()


def build_report(events, utc=False, top=15):
    sessions = {}
    for e in events:
        s = sessions.setdefault(e["sid"], {"udid": e["udid"], "first": None, "last": None, "types": set(),
                                           "ab": {}, "events": 0, "wave": 0})
        s["events"] += 1
        s["types"].add(e["type"])
        if e["time"] is not None:
            s["first"] = e["time"] if s["first"] is None else min(s["first"], e["time"])
            s["last"] = e["time"] if s["last"] is None else max(s["last"], e["time"])
        for key, value in e["members"].items():
            if key.startswith("ab_") and key not in s["ab"]:
                s["ab"][key] = value
        wave = e["members"].get("enemyLevel")
        if isinstance(wave, (int, float)):
            s["wave"] = max(s["wave"], int(wave))

    def play_seconds(s):
        return (s["last"] - s["first"]) / 1000.0 if s["first"] is not None else 0.0

    # The tutorial funnel.
    funnel = []
    for step in range(1, TUTORIAL_STEPS + 1):
        name = "tutorialStep%d" % step
        reached = [s for s in sessions.values() if name in s["types"]]
        funnel.append({"step": step, "event": name, "sessions": len(reached),
                       "devices": len({s["udid"] for s in reached})})
    damage = [s for s in sessions.values() if "tutorialDamageTaken" in s["types"]]
    funnel.append({"step": None, "event": "tutorialDamageTaken", "sessions": len(damage),
                   "devices": len({s["udid"] for s in damage})})

    # Sessions and play time per day (of the session's first event).
    days = {}
    for s in sessions.values():
        if s["first"] is None:
            continue
        d = days.setdefault(day_of(s["first"], utc), {"sessions": 0, "devices": set(), "seconds": 0.0})
        d["sessions"] += 1
        d["devices"].add(s["udid"])
        d["seconds"] += play_seconds(s)
    per_day = [{"day": day.isoformat(), "sessions": d["sessions"], "devices": len(d["devices"]),
                "playSeconds": round(d["seconds"], 3),
                "playSecondsPerSession": round(d["seconds"] / d["sessions"], 3)}
               for day, d in sorted(days.items())]

    # Day-1 and day-7 return of devices, by the day each device was first seen.
    active = {}
    for e in events:
        if e["time"] is not None:
            active.setdefault(e["udid"], set()).add(day_of(e["time"], utc))
    last_day = max((max(v) for v in active.values()), default=None)
    cohorts = {}
    for udid, seen in active.items():
        first = min(seen)
        c = cohorts.setdefault(first, {"devices": 0, "day1": 0, "day7": 0})
        c["devices"] += 1
        c["day1"] += (first + datetime.timedelta(days=1)) in seen
        c["day7"] += (first + datetime.timedelta(days=7)) in seen
    retention = []
    for first, c in sorted(cohorts.items()):
        row = {"firstDay": first.isoformat(), "devices": c["devices"]}
        for n in (1, 7):
            measurable = last_day is not None and first + datetime.timedelta(days=n) <= last_day
            row["day%d" % n] = c["day%d" % n] if measurable else None
        retention.append(row)

    # A/B groups side by side.
    tests = {}
    for s in sessions.values():
        for key, group in s["ab"].items():
            g = tests.setdefault(key[3:], {}).setdefault(str(group), {"devices": set(), "sessions": 0, "seconds": 0.0,
                                                                      "finished": set(), "waves": {}, "purchases": 0})
            g["devices"].add(s["udid"])
            g["sessions"] += 1
            g["seconds"] += play_seconds(s)
            if "tutorialStep%d" % TUTORIAL_STEPS in s["types"]:
                g["finished"].add(s["udid"])
            g["waves"][s["udid"]] = max(g["waves"].get(s["udid"], 0), s["wave"])
    for e in events:
        if e["type"] == "purchase":
            s = sessions[e["sid"]]
            for key, group in s["ab"].items():
                tests[key[3:]][str(group)]["purchases"] += 1
    ab = {}
    for name, groups in sorted(tests.items()):
        ab[name] = {}
        for group, g in sorted(groups.items(), key=lambda item: float(item[0]) if is_number(item[0]) else 0):
            waves = sorted(g["waves"].values())
            ab[name][group] = {"devices": len(g["devices"]), "sessions": g["sessions"],
                               "playSecondsPerSession": round(g["seconds"] / g["sessions"], 3) if g["sessions"] else 0,
                               "finishedTutorial": len(g["finished"]),
                               "medianHighestWave": waves[len(waves) // 2] if waves else 0,
                               "purchases": g["purchases"]}

    counts = {}
    for e in events:
        c = counts.setdefault(e["type"], {"count": 0, "devices": set()})
        c["count"] += 1
        c["devices"].add(e["udid"])
    frequent = [{"event": t, "count": c["count"], "devices": len(c["devices"])}
                for t, c in sorted(counts.items(), key=lambda item: (-item[1]["count"], str(item[0])))[:top]]
    return {"events": len(events), "sessions": len(sessions), "devices": len({s["udid"] for s in sessions.values()}),
            "days": "UTC" if utc else "local", "tutorialFunnel": funnel, "perDay": per_day, "retention": retention,
            "abTests": ab, "topEvents": frequent}


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def duration(seconds):
    seconds = int(seconds)
    if seconds < 60:
        return "%d s" % seconds
    if seconds < 3600:
        return "%d min %02d s" % (seconds // 60, seconds % 60)
    return "%d h %02d min" % (seconds // 3600, seconds // 60 % 60)


def share(part, whole):
    return "%3.0f %%" % (100.0 * part / whole) if whole else "  - "


def print_report(r):
    print("%d events, %d sessions, %d devices (days in %s time)" % (r["events"], r["sessions"], r["devices"], r["days"]))
    print("\nTutorial funnel (sessions that logged the step; devices; share of the devices that began)")
    began = r["tutorialFunnel"][0]["devices"]
    for row in r["tutorialFunnel"]:
        label = "step %2d" % row["step"] if row["step"] else "damage "
        bar = "#" * (round(30.0 * row["devices"] / began) if began else 0)
        print("  %s %-20s %6d %6d  %s  %s" % (label, row["event"], row["sessions"], row["devices"],
                                              share(row["devices"], began), bar))
    print("\nSessions and play time per day (play time: from a session's first event to its last)")
    print("  %-10s %8s %8s %12s %12s" % ("day", "sessions", "devices", "play time", "per session"))
    for row in r["perDay"]:
        print("  %-10s %8d %8d %12s %12s" % (row["day"], row["sessions"], row["devices"], duration(row["playSeconds"]),
                                            duration(row["playSecondsPerSession"])))
    print("\nReturn of devices by the day they were first seen (- : that day is not in the data yet)")
    print("  %-10s %8s %14s %14s" % ("first day", "devices", "day 1", "day 7"))
    for row in r["retention"]:
        cells = []
        for n in (1, 7):
            v = row["day%d" % n]
            cells.append("-" if v is None else "%d (%s)" % (v, share(v, row["devices"]).strip()))
        print("  %-10s %8d %14s %14s" % (row["firstDay"], row["devices"], cells[0], cells[1]))
    print("\nA/B groups side by side")
    metrics = [("devices", "devices", str), ("sessions", "sessions", str),
               ("play time per session", "playSecondsPerSession", duration),
               ("devices past the tutorial", "finishedTutorial", str),
               ("median highest wave", "medianHighestWave", str), ("purchases", "purchases", str)]
    if not r["abTests"]:
        print("  (no A/B members in the events)")
    for name, groups in r["abTests"].items():
        print("  %s" % name)
        print("    %-26s" % "group" + "".join("%12s" % g for g in groups))
        for label, key, form in metrics:
            print("    %-26s" % label + "".join("%12s" % form(groups[g][key]) for g in groups))
    print("\nMost frequent events")
    for row in r["topEvents"]:
        print("  %-32s %8d %s  on %d devices" % (row["event"], row["count"], share(row["count"], r["events"]),
                                               row["devices"]))


def report(args):
    db_path = os.path.abspath(args.db) if args.db else os.path.join(os.path.abspath(args.dir), "events.sqlite")
    r = build_report(load_events(db_path), utc=args.utc, top=args.top)
    if args.json:
        print(json.dumps(r, indent=2))
    else:
        print_report(r)


def main():
    parser = argparse.ArgumentParser(prog="brackenly-collector", description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    s = commands.add_parser("serve", help="answer the game's uploads and store the events")
    s.add_argument("--dir", default=default_dir(), help="its folder: certificate, database, settings (default %(default)s)")
    s.add_argument("--host", default="127.0.0.1", help="a loopback address (default %(default)s)")
    s.add_argument("--port", type=int, default=8443, help="0 picks a free one (default %(default)s)")
    s.add_argument("--cert", help="a PEM certificate to serve instead of the one it makes")
    s.add_argument("--key", help="the certificate's PEM key")
    s.add_argument("--db", help="the SQLite database (default DIR/events.sqlite)")
    s.add_argument("--mode", choices=MODES, default="ok", help="how to answer at first (default %(default)s)")
    s.add_argument("--max-body", type=int, default=256 << 20, help="largest upload in bytes")
    s.add_argument("--stall-seconds", type=float, default=300.0, help="how long a stalled upload is held at most")
    s.add_argument("--lifetime", type=float, default=0.0, help="stop by itself after this many seconds (0: never)")
    m = commands.add_parser("mode", help="how a running collector answers from the next upload on")
    m.add_argument("--dir", default=default_dir())
    m.add_argument("mode", choices=MODES)
    r = commands.add_parser("report", help="funnel, days, return, A/B groups and frequent events")
    r.add_argument("--dir", default=default_dir())
    r.add_argument("--db", help="the SQLite database (default DIR/events.sqlite)")
    r.add_argument("--json", action="store_true", help="the figures as JSON")
    r.add_argument("--utc", action="store_true", help="count days in UTC instead of local time")
    r.add_argument("--top", type=int, default=15, help="how many of the most frequent events")
    args = parser.parse_args()
    {"serve": serve, "mode": set_mode, "report": report}[args.command](args)


if __name__ == "__main__":
    main()
