#!/usr/bin/env python3
"""Start-up time, first paint, idle memory and idle CPU of the engine, measured from outside.

    startup_bench.py ENGINE PACKAGE [RUNS]

Needs an X display with a window manager (bench/startup/run.sh provides one). Each run starts
the engine on PACKAGE with message boxes answered at once (ZOV_MESSAGEBOX=1), so that the
package's messages arrive on standard error, and records:

  init     from spawning the process to the line "zov-message: init" ("initialize" ran)
  mapped   to the moment the main window is viewable (its map state, asked of the X server)
  painted  to the moment the pixel at the window's centre is no longer the root's black (the
           package draws nothing, so the first paint is the window's background)
  rss      VmRSS of the engine 2 s after the first paint
  cpu      the CPU time of all the engine's threads over the next 5 s of idling

The package names its X window id in "load" ("zov-message: window ID"), before the window is
shown; from then on the X server is polled every millisecond.
"""
import ctypes
import ctypes.util
import os
import select
import signal
import statistics
import subprocess
import sys
import time

IDLE_BEFORE_RSS = 2.0
IDLE_FOR_CPU = 5.0


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
        ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
        ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


class XImageHead(ctypes.Structure):  # the leading fields of XImage
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint32))]


IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class Display:
    """The few Xlib calls the probe needs."""

    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                ctypes.POINTER(XWindowAttributes)]
        self.x.XTranslateCoordinates.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong)]
        self.x.XGetImage.restype = ctypes.POINTER(XImageHead)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window that is gone must not end the probe: Xlib's default handler exits.
        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda display, event: 0)
        self.x.XSetErrorHandler(self.handler)
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("startup_bench: cannot open the X display")
        self.root = self.x.XDefaultRootWindow(self.display)

    def close(self):
        self.x.XCloseDisplay(self.display)

    def viewable_centre(self, window):
        """The window's centre in root coordinates when it is viewable, else None."""
        attributes = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        if attributes.map_state != IS_VIEWABLE:
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x.XTranslateCoordinates(self.display, window, self.root, attributes.width // 2,
                                     attributes.height // 2, ctypes.byref(x), ctypes.byref(y),
                                     ctypes.byref(child))
        return x.value, y.value

    def pixel(self, x, y):
        image = self.x.XGetImage(self.display, self.root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            return None
        value = image.contents.data[0] & 0xFFFFFF
        self.x.XFree(image.contents.data)
        self.x.XFree(image)
        return value


class Engine:
    def __init__(self, engine, package):
        environment = dict(os.environ, ZOV_MESSAGEBOX="1", ZOV_TRACE_ERRORS="1")
        self.started = time.monotonic()
        self.process = subprocess.Popen([engine, package], stderr=subprocess.PIPE,
                                        stdout=subprocess.DEVNULL, env=environment)
        self.pending = b""

    def since_start_ms(self):
        return (time.monotonic() - self.started) * 1000

    def wait_for_line(self, prefix, limit=20.0):
        """The first line that starts with prefix, and the time it arrived (ms from spawn)."""
        deadline = time.monotonic() + limit
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                text = line.decode(errors="replace")
                if text.startswith("zov-error:"):
                    sys.exit(f"startup_bench: the package reported an error: {text}")
                if text.startswith(prefix):
                    return text, self.since_start_ms()
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stderr], [], [], left)[0]:
                sys.exit(f"startup_bench: no line '{prefix}...' from the engine")
            chunk = os.read(self.process.stderr.fileno(), 4096)
            if not chunk:
                sys.exit(f"startup_bench: the engine ended before '{prefix}...'")
            self.pending += chunk

    def cpu_seconds(self):
        """CPU time of all the engine's threads so far, to the nanosecond (schedstat)."""
        total = 0
        tasks = f"/proc/{self.process.pid}/task"
        for task in os.listdir(tasks):
            try:
                with open(f"{tasks}/{task}/schedstat") as schedstat:
                    total += int(schedstat.read().split()[0])
            except FileNotFoundError:  # a thread that ended meanwhile
                pass
        return total / 1e9

    def rss_kib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def end(self):
        self.process.send_signal(signal.SIGTERM)  # as the session ending would
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def one_run(engine_path, package, display):
    engine = Engine(engine_path, package)
    _, init_ms = engine.wait_for_line("zov-message: init")
    line, _ = engine.wait_for_line("zov-message: window ")
    window = int(line.split()[-1])
    mapped_ms = painted_ms = None
    deadline = time.monotonic() + 20
    while painted_ms is None and time.monotonic() < deadline:
        centre = display.viewable_centre(window)
        if centre is not None:
            if mapped_ms is None:
                mapped_ms = engine.since_start_ms()
            if display.pixel(*centre) not in (None, 0):
                painted_ms = engine.since_start_ms()
        time.sleep(0.001)
    if painted_ms is None:
        engine.end()
        sys.exit("startup_bench: the main window was never painted")
    time.sleep(IDLE_BEFORE_RSS)
    rss = engine.rss_kib()
    before = engine.cpu_seconds()
    time.sleep(IDLE_FOR_CPU)
    cpu_ms = (engine.cpu_seconds() - before) * 1000
    engine.end()
    return {"init": init_ms, "mapped": mapped_ms, "painted": painted_ms, "rss": rss / 1024,
            "cpu": cpu_ms}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    engine_path, package = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    display = Display()
    columns = [("init", "init_ms", "{:.1f}"), ("mapped", "mapped_ms", "{:.1f}"),
               ("painted", "painted_ms", "{:.1f}"), ("rss", "rss_MiB", "{:.1f}"),
               ("cpu", "idle_cpu_ms/5s", "{:.2f}")]
    print("run " + " ".join(f"{title:>15}" for _, title, _ in columns))
    results = []
    for run in range(1, runs + 1):
        result = one_run(engine_path, package, display)
        results.append(result)
        print(f"{run:>3} " + " ".join(f"{form.format(result[key]):>15}"
                                       for key, _, form in columns), flush=True)
    print("med " + " ".join(
        f"{form.format(statistics.median(r[key] for r in results)):>15}"
        for key, _, form in columns))
    display.close()


if __name__ == "__main__":
    main()
