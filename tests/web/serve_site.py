#!/usr/bin/env python3
"""Serves the browser build's folder on a loopback address only, with the WebAssembly type set so
that the browser compiles the module while it downloads, and no caching so a rebuild is seen at once.
--port 0 takes a free port; --ready FILE writes the port there once the server listens."""
import argparse
import functools
import http.server
import ipaddress
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def serve(folder, host="127.0.0.1", port=0):
    if not ipaddress.ip_address(host).is_loopback:
        sys.exit("serve_site: only loopback addresses are served")
    return http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=folder))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--ready")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit("serve_site: no index.html in " + args.dir)
    server = serve(args.dir, args.host, args.port)
    if args.ready:
        with open(args.ready + ".tmp", "w") as f:
            f.write(str(server.server_address[1]))
        os.replace(args.ready + ".tmp", args.ready)
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
