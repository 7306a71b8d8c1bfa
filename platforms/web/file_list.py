#!/usr/bin/env python3
"""Writes the site's list of files (files.json: each file's path, size and SHA-256) and names the
service worker's version after the list (the first 16 hex digits of the list's SHA-256, into
sw.js's `const version = '...'`), so that any changed file makes a new version, and the worker
can tell a list of its own version from another's.

Left out of the list: the worker itself, the list, and the compressed siblings (FILE.br, FILE.gz),
which a server sends in FILE's place.

    python3 platforms/web/file_list.py SITE_DIR
"""

import hashlib
import json
import os
import re
import sys

UNLISTED = {"sw.js", "files.json"}


def listed(path):
    return path not in UNLISTED and not path.endswith((".br", ".gz"))


def file_list(site):
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            full = os.path.join(folder, name)
            path = os.path.relpath(full, site).replace(os.sep, "/")
            if listed(path):
                with open(full, "rb") as file:
                    data = file.read()
                files.append({"path": path, "size": len(data),
                              "sha256": hashlib.sha256(data).hexdigest()})
    files.sort(key=lambda entry: entry["path"])
    return {"files": files}


def main(site):
    # One file a line: short, and still readable.
    lines = [json.dumps(entry, separators=(",", ":")) for entry in file_list(site)["files"]]
    text = '{"files":[\n' + ",\n".join(lines) + "\n]}\n"
    with open(os.path.join(site, "files.json"), "w", encoding="utf-8") as out:
        out.write(text)
    version = hashlib.sha256(text.encode()).hexdigest()[:16]
    worker = os.path.join(site, "sw.js")
    with open(worker, encoding="utf-8") as file:
        source = file.read()
    source, count = re.subn(r"const version = '[^']*';", f"const version = '{version}';", source)
    if count != 1:
        sys.exit(f"{worker}: no line \"const version = '...';\"")
    with open(worker, "w", encoding="utf-8") as file:
        file.write(source)
    print(version)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} SITE_DIR")
    main(sys.argv[1])
