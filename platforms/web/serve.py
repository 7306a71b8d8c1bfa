#!/usr/bin/env python3
"""Serves the site, a folder of static files, on 127.0.0.1, as a static host should.

Where the site holds a file precompressed (FILE.br, FILE.gz beside FILE) and the browser accepts
that encoding, the compressed file goes out with Content-Encoding and FILE's type; Python's own
http.server sends FILE.br as a download of its own. Every response says Vary: Accept-Encoding, so
that no cache hands the brotli bytes to a browser that asked for none.

    python3 platforms/web/serve.py SITE_DIR [PORT]     (PORT 0: one the system picks)

The first line on standard output names the port.
"""

import http.server
import os
import sys

# The encodings the site carries, in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
}


def accepted_encodings(header):
    """The encodings of an Accept-Encoding header that the client takes (q above 0)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            taken.add(name.strip().lower())
    return taken


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass

    def end_headers(self):
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def precompressed(self, path):
        """The compressed sibling of the file at path that the request accepts, if any."""
        if not os.path.isfile(path):
            return None, None
        taken = accepted_encodings(self.headers.get("Accept-Encoding"))
        for encoding, suffix in ENCODINGS:
            if encoding in taken and os.path.isfile(path + suffix):
                return encoding, path + suffix
        return None, None

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        encoding, compressed = self.precompressed(path)
        if encoding is None:
            return super().send_head()
        try:
            file = open(compressed, "rb")
        except OSError:
            return super().send_head()
        stat = os.fstat(file.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return file


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that goes away in the middle of a file is no error of the server's.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def serve(site, port, handler=SiteHandler):
    """Serves site on 127.0.0.1 until interrupted; prints the port first."""

    class Handler(handler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=site, **kwargs)

    with Server(("127.0.0.1", port), Handler) as server:
        print(f"serving on port {server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(f"usage: {sys.argv[0]} SITE_DIR [PORT]")
    serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8080)
