#!/usr/bin/env python3
"""The X display's screen as a PNG picture, and how far two pictures differ.

  screen_png.py save FILE.png        the whole screen, read with libX11's XGetImage
  screen_png.py differing A.png B.png
                                     how many pixels differ (every pixel, when the sizes differ)
"""
import struct
import sys
import zlib

sys.path.insert(0, __import__("os").path.dirname(__file__))
import weston_screen  # noqa: E402  (the screen reader it shares)


def write_png(path, width, height, rgb_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + row for row in rgb_rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def read_png(path):
    """Width, height and rows of RGB bytes of an 8-bit RGB or RGBA picture, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"screen_png.py: {path} is no 8-bit RGB picture")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + guess) & 0xFF
        previous = line
        rows.append(bytes(b for i, b in enumerate(line) if channels == 3 or i % 4 != 3))
    return width, height, rows


def save(path):
    raw = path + ".raw"
    weston_screen.save(raw)
    rows = weston_screen.load(raw)
    height, width = len(rows), len(rows[0])
    rgb = []
    for row in rows:
        rgb.append(bytes(b for p in row for b in ((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)))
    write_png(path, width, height, rgb)


def differing(a, b):
    wa, ha, ra = read_png(a)
    wb, hb, rb = read_png(b)
    if (wa, ha) != (wb, hb):
        return max(wa * ha, wb * hb)
    count = 0
    for row_a, row_b in zip(ra, rb):
        if row_a != row_b:
            count += sum(row_a[i:i + 3] != row_b[i:i + 3] for i in range(0, len(row_a), 3))
    return count


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "save":
        save(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "differing":
        print(differing(sys.argv[2], sys.argv[3]))
    else:
        sys.exit(__doc__)
