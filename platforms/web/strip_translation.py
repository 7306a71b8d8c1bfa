#!/usr/bin/env python3
"""Qt's German translation with only the contexts the program can show: the messages of every
other context left out of the .qm file, the rest byte for byte as Qt wrote them.

    python3 strip_translation.py IN.qm OUT.qm CONTEXT...

A .qm file is a magic number and tagged sections (a byte, a 32-bit big-endian length): the
language, the hashes (pairs of a source text's hash and its message's offset, sorted by hash),
the messages (tagged fields, each message ending with tag 1) and the plural rules. Each message
here names its context (tag 7). The kept messages keep their hashes, now pointing at their new
offsets.
"""

import struct
import sys

MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")
HASHES, MESSAGES = 0x42, 0x69
END, TRANSLATION, OBSOLETE1, SOURCE_TEXT, CONTEXT, COMMENT = 1, 3, 5, 6, 7, 8


def sections(data):
    if data[:16] != MAGIC:
        raise SystemExit("not a Qt translation (.qm) file")
    at = 16
    while at < len(data):
        tag = data[at]
        (length,) = struct.unpack_from(">I", data, at + 1)
        yield tag, data[at + 5:at + 5 + length]
        at += 5 + length


def messages(block):
    """Each message as (offset, its bytes, its context)."""
    at = 0
    while at < len(block):
        start = at
        context = None
        while True:
            tag = block[at]
            at += 1
            if tag == END:
                break
            if tag == OBSOLETE1:
                continue
            if tag not in (TRANSLATION, SOURCE_TEXT, CONTEXT, COMMENT):
                raise SystemExit(f"unknown field {tag} in the message at {start}")
            (length,) = struct.unpack_from(">I", block, at)
            at += 4
            if tag == TRANSLATION and length == 0xFFFFFFFF:
                continue
            if tag == CONTEXT:
                context = block[at:at + length].decode("utf-8")
            at += length
        yield start, block[start:at], context


def strip(data, keep):
    parts = dict(sections(data))
    moved = {}
    kept = bytearray()
    for offset, message, context in messages(parts[MESSAGES]):
        if context in keep:
            moved[offset] = len(kept)
            kept += message
    hashes = bytearray()
    table = parts[HASHES]
    for at in range(0, len(table), 8):
        source_hash, offset = struct.unpack_from(">II", table, at)
        if offset in moved:
            hashes += struct.pack(">II", source_hash, moved[offset])
    out = bytearray(MAGIC)
    for tag, block in sections(data):
        block = {HASHES: hashes, MESSAGES: kept}.get(tag, block)
        out += struct.pack(">BI", tag, len(block)) + block
    return bytes(out)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    source, target, keep = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    with open(source, "rb") as file:
        data = file.read()
    with open(target, "wb") as file:
        file.write(strip(data, keep))


if __name__ == "__main__":
    main()
