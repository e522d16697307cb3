#!/usr/bin/env python3
"""A stand-in for the event collector, for tests: an HTTPS server on a loopback address only.

It makes a fresh self-signed certificate for 127.0.0.1 with openssl in --dir, listens on a free
port, and writes "ready.json" there ({"port": N, "cert": PATH}) once it accepts connections.
Every POST is answered according to the text in "<dir>/mode", read per request:
  ok    -> 200 with an empty body (the default)
  fail  -> 500
  drop  -> the connection is closed without an answer
  stall -> no answer at all: the connection is held open until the client gives up
and recorded as one JSON line in "<dir>/received.jsonl": {"path", "contentType", "datas", "fields"}.
It stops on SIGTERM, or by itself after --lifetime seconds so that a crashed test leaves nothing behind.
"""
import argparse
import http.server
import ipaddress
import json
import os
import signal
import ssl
import subprocess
import sys
import threading
import urllib.parse


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
         "-keyout", key, "-out", cert],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    lock = threading.Lock()
    folder = ""

    def log_message(self, format, *args):
        pass

    def mode(self):
        try:
            with open(os.path.join(self.folder, "mode")) as f:
                return f.read().strip() or "ok"
        except OSError:
            return "ok"

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        fields = urllib.parse.parse_qs(body.decode("ascii", errors="replace"), keep_blank_values=True,
                                       encoding="utf-8", errors="strict")
        record = {
            "path": self.path,
            "contentType": self.headers.get("Content-Type", ""),
            "datas": fields.get("datas", [None])[0],
            "fields": sorted(fields.keys()),
        }
        mode = self.mode()
        with self.lock:
            with open(os.path.join(self.folder, "received.jsonl"), "a", encoding="utf-8") as f:
                f.write(json.dumps(record) + "\n")
        if mode == "drop":
            self.close_connection = True
            self.connection.close()
            return
        if mode == "stall":
            # Wait for the client to hang up (or the collector to stop), answering nothing.
            self.connection.settimeout(None)
            try:
                while self.connection.recv(1):
                    pass
            except OSError:
                pass
            self.close_connection = True
            return
        status = 500 if mode == "fail" else 200
        self.send_response(status)
        self.send_header("Content-Length", "0")
        self.end_headers()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()

    if not ipaddress.ip_address(args.host).is_loopback:
        sys.exit("loopback_collector: only loopback addresses are served")

    cert, key = make_certificate(args.dir)
    Handler.folder = args.dir
    server = http.server.ThreadingHTTPServer((args.host, 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)

    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown).start())
    timer = threading.Timer(args.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()

    ready = os.path.join(args.dir, "ready.json")
    with open(ready + ".tmp", "w") as f:
        json.dump({"port": server.server_address[1], "cert": cert}, f)
    os.replace(ready + ".tmp", ready)
    server.serve_forever(poll_interval=0.05)
    os._exit(0)


if __name__ == "__main__":
    main()
