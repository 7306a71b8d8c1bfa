#!/usr/bin/env python3
"""The site as scripts/web.sh --serve serves it (platforms/web/serve.py), with faults that the
site test and the benchmark switch on file by file:

    GET /__fault?path=FILE&mode=MODE   MODE: cut (every response: the first half of the file, with
                                       status 200 and no length, as a broken line leaves it),
                                       cut-once (the next response only), stall (a little, then
                                       nothing until the fault is switched off; then the line
                                       closes), slow:BYTES_PER_SECOND, or none
    GET /__count?path=FILE             how many times FILE was asked for

    python3 tests/web/fault_server.py SITE_DIR PORT [--rate BYTES_PER_SECOND] [--latency MS]

--rate and --latency slow every response, as a phone's line does. The first line on standard
output names the port.
"""

import argparse
import collections
import os
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "platforms", "web"))
import serve  # noqa: E402

faults = {}
counts = collections.Counter()
lock = threading.Lock()
line = {"rate": 0, "latency": 0.0}
CHUNK = 16384


class FaultHandler(serve.SiteHandler):
    fault = None

    def control(self, query):
        path = query.get("path", [""])[0]
        if self.path.startswith("/__fault"):
            mode = query.get("mode", ["none"])[0]
            with lock:
                if mode == "none":
                    faults.pop(path, None)
                else:
                    faults[path] = mode
            body = b"ok"
        else:
            with lock:
                body = str(counts[path]).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Cache-Control", "no-store")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path in ("/__fault", "/__count"):
            self.control(urllib.parse.parse_qs(url.query))
            return
        self.file = urllib.parse.unquote(url.path).lstrip("/") or "index.html"
        with lock:
            counts[self.file] += 1
            self.fault = faults.get(self.file)
            if self.fault == "cut-once":
                del faults[self.file]
        if line["latency"]:
            time.sleep(line["latency"])
        super().do_GET()

    def cutting(self):
        return self.fault in ("cut", "cut-once")

    def precompressed(self, path):
        # A cut file goes out as it is: cut compressed bytes would fail as a whole in the browser.
        if self.cutting():
            return None, None
        return super().precompressed(path)

    def send_header(self, keyword, value):
        if self.cutting() and keyword.lower() == "content-length":
            return
        super().send_header(keyword, value)

    def copyfile(self, source, outputfile):
        data = source.read()
        if self.cutting():
            data = data[: len(data) // 2]
        rate = line["rate"]
        if self.fault and self.fault.startswith("slow:"):
            rate = int(self.fault[5:])
        if self.fault == "stall":
            outputfile.write(data[:CHUNK])
            outputfile.flush()
            while True:
                with lock:
                    if faults.get(self.file) != "stall":
                        break
                time.sleep(0.1)
            self.close_connection = True
            return
        if not rate:
            outputfile.write(data)
            return
        started = time.monotonic()
        for at in range(0, len(data), CHUNK):
            outputfile.write(data[at : at + CHUNK])
            outputfile.flush()
            ahead = started + (at + CHUNK) / rate - time.monotonic()
            if ahead > 0:
                time.sleep(ahead)


if __name__ == "__main__":
    arguments = argparse.ArgumentParser()
    arguments.add_argument("site")
    arguments.add_argument("port", type=int)
    arguments.add_argument("--rate", type=int, default=0)
    arguments.add_argument("--latency", type=float, default=0)
    options = arguments.parse_args()
    line["rate"] = options.rate
    line["latency"] = options.latency / 1000
    serve.serve(options.site, options.port, FaultHandler)
