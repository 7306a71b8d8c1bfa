#!/usr/bin/env python3
"""Reads the screen of the X display that shows weston's output with libX11's XGetImage,
and finds the maximise buttons of the title bars Qt draws for its windows on Wayland.

  weston_screen.py save FILE           the screen into FILE
  weston_screen.py buttons FILE        one line for each maximise button: its middle x y,
                                       "dark" or "light" for the window's content below it, and
                                       "active" or "inactive" for the title bar's state
  weston_screen.py differing A B TOP   how many pixels differ between two screens below row TOP
  weston_screen.py differing A B LEFT TOP RIGHT BOTTOM
                                       ... within that box (right and bottom excluded)
"""
import array
import ctypes
import ctypes.util
import itertools
import sys


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def save(path):
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("weston_screen.py: no X display")
    width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
    ZPixmap = 2
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), 0, 0, width, height,
                          0xFFFFFFFF, ZPixmap).contents
    if image.bits_per_pixel != 32:
        sys.exit(f"weston_screen.py: {image.bits_per_pixel} bits a pixel, 32 expected")
    data = ctypes.string_at(image.data, image.bytes_per_line * height)
    with open(path, "wb") as f:
        f.write(f"{width} {height}\n".encode())
        for y in range(height):
            start = y * image.bytes_per_line
            f.write(data[start:start + width * 4])


def load(path):
    with open(path, "rb") as f:
        width, height = map(int, f.readline().split())
        rows = []
        for _ in range(height):
            row = array.array("I")
            row.frombytes(f.read(width * 4))
            rows.append(row)
        return rows


def colour(pixel):
    """The pixel without its unused fourth byte."""
    return pixel & 0xFFFFFF


def brightness(pixel):
    return max(pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF)


def maximise_glyph(rows, x, y):
    """Whether Qt's maximise glyph starts at x, y: an outline 11 x 9 pixels in one colour, its
    top row doubled, on the title bar's colour inside and around it."""
    if y + 9 >= len(rows) or x < 1 or x + 11 >= len(rows[0]):
        return False
    ink, paper = colour(rows[y][x]), colour(rows[y][x - 1])
    if ink == paper or brightness(paper) < 200:
        return False
    for dy in range(-1, 10):
        row = rows[y + dy]
        for dx in range(-1, 12):
            inside = 0 <= dx <= 10 and 0 <= dy <= 8
            edge = inside and (dy in (0, 1, 8) or dx in (0, 10))
            if colour(row[x + dx]) != (ink if edge else paper):
                return False
    return True


def buttons(path):
    rows = load(path)
    found = []
    for y, row in enumerate(rows):
        x = 0
        for pixel, run in itertools.groupby(row):
            length = len(list(run))
            if length == 11 and maximise_glyph(rows, x, y):
                # The glyph stands 4 pixels into the 18-pixel button, 5 down.
                middle = (x - 4 + 9, y - 5 + 9)
                below = rows[middle[1] + 30][middle[0]] if middle[1] + 30 < len(rows) else 0
                found.append((*middle, "dark" if brightness(below) < 100 else "light",
                              "active" if brightness(colour(pixel)) < 100 else "inactive"))
            x += length
    return found


def differing(a, b, top, left=0, right=None, bottom=None):
    rows_a, rows_b = load(a), load(b)
    return sum(sum(colour(p) != colour(q) for p, q in zip(row_a[left:right], row_b[left:right]))
               for row_a, row_b in zip(rows_a[top:bottom], rows_b[top:bottom]) if row_a != row_b)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "save":
        save(sys.argv[2])
    elif command == "buttons":
        for button in buttons(sys.argv[2]):
            print(*button)
    elif command == "differing":
        if len(sys.argv) == 5:
            print(differing(sys.argv[2], sys.argv[3], int(sys.argv[4])))
        else:
            left, top, right, bottom = map(int, sys.argv[4:8])
            print(differing(sys.argv[2], sys.argv[3], top, left, right, bottom))
    else:
        sys.exit(__doc__)
