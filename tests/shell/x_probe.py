#!/usr/bin/env python3
"""Reads what the X server shows, for the scripts that drive the program:

  x_probe.py cursor PICTURES ID   0 when the pointer shows cursor ID of the
                                  pictures file (size, hot spot, pixels)
  x_probe.py dark-columns X Y W   the screen columns x..x+w-1 of row y that
                                  are dark, as "x ..." (one line)
  x_probe.py dark-rows X Y H      the same down column x
  x_probe.py dark-box X Y W H     the dark pixels of the box, as "x:y ..."
  x_probe.py red-columns X Y W    the columns of row y that are red
  x_probe.py orange-count X Y W H how many pixels of the box are orange
  x_probe.py frames WINDOW SECONDS [READY]
                                  how many times the window's contents
                                  changed in that time (X damage reports);
                                  the time starts once it watches, when it
                                  makes the file READY
  x_probe.py digest X Y W H       a digest of the box's colours: equal
                                  digests, equal pixels
  x_probe.py colour X Y           the pixel's colour as rrggbb
"""
import ctypes
import hashlib
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]


class cursor_image(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def display():
    d = x11.XOpenDisplay(None)
    if not d:
        sys.exit("x_probe: no display")
    return d


def read_picture(path, wanted):
    with open(path) as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        words = line.split()
        if len(words) == 6 and words[0] == "cursor" and words[1] == wanted:
            width, height, hot_x, hot_y = (int(w) for w in words[2:])
            return width, height, hot_x, hot_y, lines[i + 1:i + 1 + height]
    sys.exit("x_probe: no cursor " + wanted)


def matches(c, picture):
    width, height, hot_x, hot_y, rows = picture
    if (c.width, c.height, c.xhot, c.yhot) != (width, height, hot_x, hot_y):
        return False
    # ARGB pixels: '.' clear, '#' black, 'o' white.
    for y in range(height):
        for x in range(width):
            key = rows[y][x]
            want = 0 if key == "." else (0xFF000000 if key == "#" else 0xFFFFFFFF)
            if c.pixels[y * width + x] & 0xFFFFFFFF != want:
                return False
    return True


def cursor(path, wanted):
    fixes = ctypes.CDLL("libXfixes.so.3")
    fixes.XFixesGetCursorImage.restype = ctypes.POINTER(cursor_image)
    fixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    shown = fixes.XFixesGetCursorImage(display())
    if not shown:
        sys.exit("x_probe: no cursor image")
    c = shown.contents
    if matches(c, read_picture(path, wanted)):
        return 0
    with open(path) as f:
        ids = [line.split()[1] for line in f if line.startswith("cursor ")]
    seen = [i for i in ids if matches(c, read_picture(path, i))]
    print("cursor %s" % (seen[0] if seen else "%dx%d hot (%d, %d)" % (c.width, c.height, c.xhot, c.yhot)))
    return 1


def dark(x, y, w, h, across, both=False, red=False):
    d = display()
    # Only what is on the screen can be read.
    x0, y0 = max(x, 0), max(y, 0)
    w = min(x + w, x11.XDisplayWidth(d, 0)) - x0
    h = min(y + h, x11.XDisplayHeight(d, 0)) - y0
    x, y = x0, y0
    if w <= 0 or h <= 0:
        print("")
        return 0
    image = x11.XGetImage(d, x11.XDefaultRootWindow(d), x, y, w, h, 0xFFFFFFFF, 2)
    if not image:
        sys.exit("x_probe: no image")
    found = []
    for j in range(h):
        for i in range(w):
            p = x11.XGetPixel(image, i, j)
            r, g, b = (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF
            if (r > 0xC0 and g < 0x60 and b < 0x60) if red else r + g + b < 3 * 0x40:
                found.append("%d:%d" % (x + i, y + j) if both else str(x + i if across else y + j))
    print(" ".join(found))
    return 0


def orange_count(x, y, w, h):
    d = display()
    image = x11.XGetImage(d, x11.XDefaultRootWindow(d), x, y, w, h, 0xFFFFFFFF, 2)
    if not image:
        sys.exit("x_probe: no image")
    count = 0
    for j in range(h):
        for i in range(w):
            p = x11.XGetPixel(image, i, j)
            r, g, b = (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF
            count += 1 if r > 0xA0 and r > g + 0x30 and g > b + 0x20 and b < 0x60 else 0
    print(count)
    return 0


class x_image(ctypes.Structure):
    """The leading fields of an XImage."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def digest(x, y, w, h):
    d = display()
    image = x11.XGetImage(d, x11.XDefaultRootWindow(d), x, y, w, h, 0xFFFFFFFF, 2)
    if not image:
        sys.exit("x_probe: no image")
    fields = ctypes.cast(image, ctypes.POINTER(x_image)).contents
    if fields.bits_per_pixel != 32:
        sys.exit("x_probe: %d bits per pixel" % fields.bits_per_pixel)
    rows = bytearray()
    for j in range(h):
        row = bytearray(ctypes.string_at(fields.data + j * fields.bytes_per_line, w * 4))
        row[3::4] = bytes(w)  # the byte beside the colour carries nothing
        rows += row
    print(hashlib.sha1(rows).hexdigest())
    return 0


def colour(x, y):
    d = display()
    image = x11.XGetImage(d, x11.XDefaultRootWindow(d), x, y, 1, 1, 0xFFFFFFFF, 2)
    if not image:
        sys.exit("x_probe: no image")
    print("%06x" % (x11.XGetPixel(image, 0, 0) & 0xFFFFFF))
    return 0


class damage_notify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
                ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
                ("area", ctypes.c_short * 4), ("geometry", ctypes.c_short * 4)]


class any_event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("damage", damage_notify), ("pad", ctypes.c_long * 24)]


def frames(window, seconds, ready=None):
    """Each change of the window's contents after the last one was taken
    counts once (one report per non-empty damage, taken away at once).
    Python starts slowly on a loaded machine: the caller waits for READY
    before the input whose frames it counts."""
    damage = ctypes.CDLL("libXdamage.so.1")
    d = display()
    base, error = ctypes.c_int(), ctypes.c_int()
    if not damage.XDamageQueryExtension(ctypes.c_void_p(d), ctypes.byref(base), ctypes.byref(error)):
        sys.exit("x_probe: no damage extension")
    damage.XDamageCreate.restype = ctypes.c_ulong
    damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
    damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    handle = damage.XDamageCreate(d, window or x11.XDefaultRootWindow(d), 3)  # XDamageReportNonEmpty
    x11.XSync(d, 0)
    count = 0
    event = any_event()
    if ready:
        open(ready, "w").close()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while x11.XPending(d):
            x11.XNextEvent(d, ctypes.byref(event))
            if event.type == base.value:
                count += 1
                damage.XDamageSubtract(d, handle, 0, 0)
        time.sleep(0.002)
    print(count)
    return 0


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "frames":
        sys.exit(frames(int(sys.argv[2], 0), float(sys.argv[3]), sys.argv[4] if len(sys.argv) > 4 else None))
    if what == "cursor":
        sys.exit(cursor(sys.argv[2], sys.argv[3]))
    if what == "digest":
        sys.exit(digest(*(int(v) for v in sys.argv[2:6])))
    if what == "colour":
        sys.exit(colour(int(sys.argv[2]), int(sys.argv[3])))
    if what == "orange-count":
        sys.exit(orange_count(*(int(v) for v in sys.argv[2:6])))
    if what == "dark-box":
        a, b, w, h = (int(v) for v in sys.argv[2:6])
        sys.exit(dark(a, b, w, h, True, True))
    a, b, n = (int(v) for v in sys.argv[2:5])
    if what == "red-columns":
        sys.exit(dark(a, b, n, 1, True, red=True))
    sys.exit(dark(a, b, n, 1, True) if what == "dark-columns" else dark(a, b, 1, n, False))
