#!/usr/bin/env python3
"""Figures of the browser build for docs/performance.md: the download (page, script, module, raw and
gzip-compressed as a server would send them), the time to the first frame in headless Chromium (the
median of --runs fresh starts, each with empty storage), and the frames per second at 540x960 while
the built-in player plays (?autoplay), over --seconds after a warm-up. Prints a Markdown table."""
import argparse
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_site  # noqa: E402
import web_play_test as t  # noqa: E402


def browser(chromium, driver_path, profile):
    options = t.webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-background-networking", "--disable-component-update", "--no-first-run",
                 "--disable-sync", "--window-size=540,960", "--user-data-dir=" + profile]:
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return t.webdriver.Chrome(service=t.Service(driver_path), options=options)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--warmup", type=float, default=20)
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    chromium = t.find(["chromium"], "BRACKENLY_CHROMIUM")
    driver_path = t.find(["chromedriver"], "BRACKENLY_CHROMEDRIVER")

    rows = []
    for name in ("index.html", "brackenly.js", "brackenly.wasm"):
        data = open(os.path.join(args.site, name), "rb").read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    rows.append(("all", sum(r[1] for r in rows), sum(r[2] for r in rows)))

    server = serve_site.serve(args.site)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    firsts = []
    for _ in range(args.runs):
        work = tempfile.mkdtemp(prefix="brackenly-measure-")
        d = browser(chromium, driver_path, os.path.join(work, "profile"))
        try:
            page = t.Page(d, url)
            page.phone(540, 960, 1)
            firsts.append(page.open())
        finally:
            d.quit()
            shutil.rmtree(work, ignore_errors=True)

    work = tempfile.mkdtemp(prefix="brackenly-measure-")
    d = browser(chromium, driver_path, os.path.join(work, "profile"))
    try:
        page = t.Page(d, url + "?autoplay&seed=1")
        page.phone(540, 960, 1)
        page.open()
        time.sleep(args.warmup)
        f0, t0 = page.frames(), time.time()
        time.sleep(args.seconds)
        fps = (page.frames() - f0) / (time.time() - t0)
        state = page.step()["state"]
    finally:
        d.quit()
        shutil.rmtree(work, ignore_errors=True)

    print("| file | bytes | gzip -9 |")
    print("|---|---|---|")
    for name, raw, packed in rows:
        print("| %s | %d | %d |" % (name, raw, packed))
    print()
    print("first frame (ms, %d fresh starts): median %.0f, all %s" % (args.runs, statistics.median(firsts),
                                                                     ", ".join("%.0f" % f for f in firsts)))
    print("frames per second at 540x960 in play (autoplay, %.0f s after %.0f s, tutorial state %d): %.1f"
          % (args.seconds, args.warmup, state, fps))
    return 0


if __name__ == "__main__":
    sys.exit(main())
