#!/usr/bin/env python3
"""Exec to first full paint, measured from outside the program.

  bench/first_paint.py [--runs N] [--hold S] [--screen WxHxD] PROGRAM [ARGS...]

Each run starts a fresh Xvfb, listens there for X damage reports on the root
window (every window's drawing reaches the screen and is reported), then
starts the program with a fresh settings folder (a first start) and its own
shared layout block. On every report the whole screen is read and its digest
kept with the time since exec. After HOLD seconds (default 7: the start-up
picture closes 5 s after the first paint) the program is killed.

The first full paint is the first moment the screen shows the picture it
then keeps longest: the modelling window with its panes, the tool box and
the start-up picture, which stay as they are until the start-up picture
closes. "window" is the first report that changed the screen (the first
window shown). Prints one line per run and the median; the machine's load with it.
"""
import argparse
import ctypes
import glob
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

x11 = ctypes.CDLL("libX11.so.6")
damage = ctypes.CDLL("libXdamage.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
damage.XDamageCreate.restype = ctypes.c_ulong
damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]


class x_image(ctypes.Structure):
    """The leading fields of an XImage."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class any_event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


def start_server(screen):
    reader, writer = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", screen, "-nolisten", "tcp",
                               "-noreset"], pass_fds=[writer], stderr=subprocess.DEVNULL)
    os.close(writer)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(reader, 16)
        if not chunk:
            sys.exit("first_paint: Xvfb gave no display number")
        number += chunk
    os.close(reader)
    return server, ":" + number.decode().strip()


def screen_digest(d, root, width, height):
    image = x11.XGetImage(d, root, 0, 0, width, height, 0xFFFFFFFF, 2)
    if not image:
        sys.exit("first_paint: no image")
    fields = ctypes.cast(image, ctypes.POINTER(x_image)).contents
    value = zlib.crc32(ctypes.string_at(fields.data, fields.bytes_per_line * height))
    x11.XFree(fields.data)
    x11.XFree(image)
    return value


def one_run(program, screen, hold):
    server, name = start_server(screen)
    settings = tempfile.mkdtemp(prefix="first-paint-")
    block = "first-paint-%d-%d" % (os.getpid(), time.monotonic_ns())
    try:
        d = x11.XOpenDisplay(name.encode())
        if not d:
            sys.exit("first_paint: no display " + name)
        base, error = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(d, ctypes.byref(base), ctypes.byref(error)):
            sys.exit("first_paint: no damage extension")
        root = x11.XDefaultRootWindow(d)
        width, height = x11.XDisplayWidth(d, 0), x11.XDisplayHeight(d, 0)
        handle = damage.XDamageCreate(d, root, 3)  # one report per non-empty damage
        x11.XSync(d, 0)
        samples = [(0.0, screen_digest(d, root, width, height))]
        environment = dict(os.environ, DISPLAY=name, XDG_CONFIG_HOME=settings, ZOLVE_SHARED_BLOCK=block)
        environment.pop("ZOLVE_HEADLESS", None)
        start = time.monotonic()
        child = subprocess.Popen(program, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        event = any_event()
        first_report = None
        while time.monotonic() - start < hold and child.poll() is None:
            damaged = False
            while x11.XPending(d):
                x11.XNextEvent(d, ctypes.byref(event))
                if event.type == base.value:
                    damaged = True
            if damaged:
                now = time.monotonic() - start
                damage.XDamageSubtract(d, handle, 0, 0)
                samples.append((now, screen_digest(d, root, width, height)))
                if first_report is None and samples[-1][1] != samples[0][1]:
                    first_report = now
            else:
                time.sleep(0.001)
        end = time.monotonic() - start
        if child.poll() is None:
            child.send_signal(signal.SIGKILL)
        child.wait()
        x11.XCloseDisplay(d)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(settings, ignore_errors=True)
        for leftover in glob.glob("/dev/shm/zolve-%d-*%s*" % (os.geteuid(), block)):
            os.unlink(leftover)
    # How long each picture stayed: the longest kept one is the first screen.
    held = {}
    first_seen = {}
    for i, (t, digest) in enumerate(samples):
        until = samples[i + 1][0] if i + 1 < len(samples) else end
        held[digest] = held.get(digest, 0.0) + (until - t)
        first_seen.setdefault(digest, t)
    settled = max(held, key=held.get)
    if os.environ.get("FIRST_PAINT_TRACE"):
        print(" ".join("%.3f:%08x" % s for s in samples))
    return first_report, first_seen[settled], held[settled], len(samples) - 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--hold", type=float, default=7.0)
    parser.add_argument("--screen", default="1280x1024x24")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    if not arguments.program:
        parser.error("no program")
    paints = []
    for run in range(arguments.runs):
        window, paint, held, reports = one_run(arguments.program, arguments.screen, arguments.hold)
        load = os.getloadavg()[0]
        paints.append(paint)
        print("run %d: window %.3f s, first full paint %.3f s (kept %.1f s, %d reports), load %.1f" %
              (run + 1, window if window is not None else -1, paint, held, reports, load), flush=True)
    print("median first full paint %.3f s over %d runs" % (statistics.median(paints), len(paints)))


if __name__ == "__main__":
    main()
