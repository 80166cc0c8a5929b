#!/usr/bin/env python3
"""qd's graphics screens inside the terminal, as a user meets them.

scripted: qd on a pseudo-terminal whose other side plays a terminal that answers qd's questions
  as a sixel terminal (xterm in its VT340 mode) or as kitty does, 130 x 50 cells of 10 x 20 pixels:
  - the profile window's sixel stream, decoded by libsixel's sixel2png and by ImageMagick, and its
    kitty picture, decoded here (base64, chunks, PNG), equal `qdlog profile --png` of the same dive
    at twice its size (the largest whole scale in 1300 x 980 pixels), pixel for pixel;
  - a cursor step sends a small part of a frame; a click on Close (a pixel mouse report) and Esc
    give the text screen back (the saved cursor restored, the screen drawn again);
  - a termination signal in the profile window leaves the terminal as it was found, the kitty
    image deleted;
  - with NEREOLOG_GRAPHICS=window under Xvfb, the terminal's keys reach the window's profile and
    the terminal echoes none of them;
  - with NEREOLOG_GRAPHICS=none, F5 says why, and standard error says it once, after the screen.
terminals: xterm started with the VT340 terminal id, and kitty, under Xvfb (kitty with Mesa's
  software GL), qd in them without DISPLAY: a screenshot shows the profile window, its colours
  and its curve where the headless picture has them; Esc gives back the text screen.

    inline_graphics_test.py scripted|terminals QD_PROGRAM DIST_DIR   (exit 77: nothing could run)
"""
import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty
import zlib

DEADLINE = 30  # the longest wait for anything qd must show; only a failing case waits this long
failures = []
ran = []


def fail(message):
    failures.append(message)


# ---- pictures

def png_decode(data):
    """(width, height, [(r, g, b) per pixel]) of an 8-bit PNG (grey, RGB, palette or RGBA)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace:
                raise ValueError("only 8-bit PNGs without interlace")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    step = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw, stride = zlib.decompress(idat), width * step
    previous, rows, at = bytearray(stride), [], 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind:
            for x in range(stride):
                a = line[x - step] if x >= step else 0
                b = previous[x]
                c = previous[x - step] if x >= step else 0
                if kind == 1:
                    line[x] = (line[x] + a) & 255
                elif kind == 2:
                    line[x] = (line[x] + b) & 255
                elif kind == 3:
                    line[x] = (line[x] + (a + b) // 2) & 255
                else:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    pixels = []
    for line in rows:
        if colour == 3:
            pixels.extend(palette[v] for v in line)
        elif colour == 0:
            pixels.extend((v, v, v) for v in line)
        else:
            pixels.extend(tuple(line[i:i + 3]) for i in range(0, stride, step))
    return width, height, pixels


def scaled(picture, k):
    width, height, pixels = picture
    out = []
    for y in range(height):
        row = [p for p in pixels[y * width:(y + 1) * width] for _ in range(k)]
        for _ in range(k):
            out.extend(row)
    return width * k, height * k, out


def close(a, b, tolerance=4):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def compare(case, got, want):
    """Pixel for pixel, within the rounding of sixel's percent colours."""
    if got[:2] != want[:2]:
        fail(f"{case}: a picture of {got[0]} x {got[1]}, not {want[0]} x {want[1]}")
        return
    wrong = [i for i, (g, w) in enumerate(zip(got[2], want[2])) if not close(g, w)]
    if wrong:
        i = wrong[0]
        fail(f"{case}: {len(wrong)} pixels differ, the first at {i % got[0]},{i // got[0]}: "
             f"{got[2][i]} for {want[2][i]}")


def imagemagick_reads_sixel(work):
    """True when ImageMagick reads back a sixel picture it wrote (6.9.11 reads every one black)."""
    red = os.path.join(work, "red.six")
    subprocess.run(["/usr/bin/convert", "-size", "4x6", "xc:red", f"sixel:{red}"], capture_output=True)
    read = subprocess.run(["/usr/bin/convert", f"sixel:{red}", "-depth", "8", "rgb:-"], capture_output=True)
    return read.returncode == 0 and read.stdout[:3] == b"\xff\x00\x00"


def reference(work, dive, png, model=False):
    subprocess.run([os.path.join(DIST, "qdlog"), "profile", "SAMPLE.LOG", str(dive), "--png", png]
                   + (["--model"] if model else []), cwd=work, check=True, capture_output=True)
    with open(png, "rb") as f:
        return png_decode(f.read())


def sixels(stream):
    """The sixel strings of a stream, each with the cell (column, row) it was drawn at."""
    found, at = [], 0
    while True:
        start = stream.find(b"\033P", at)
        if start < 0:
            return found
        end = stream.find(b"\033\\", start)
        if end < 0:
            return found
        cup = stream.rfind(b"\033[", 0, start)
        row, column = (int(v) for v in stream[cup + 2:start - 1].split(b";"))
        found.append(((column - 1, row - 1), stream[start:end + 2]))
        at = end + 2


def kitty_commands(stream):
    """The kitty graphics commands of a stream: (keys, payload bytes), chunks joined."""
    found, keys, data, at = [], None, b"", 0
    while True:
        start = stream.find(b"\033_G", at)
        if start < 0:
            return found
        end = stream.find(b"\033\\", start)
        if end < 0:
            return found
        body = stream[start + 3:end]
        at = end + 2
        head, _, payload = body.partition(b";")
        these = dict(item.split(b"=", 1) for item in head.split(b","))
        if keys is None:
            keys = these
        data += payload
        if these.get(b"m") != b"1":
            import base64
            found.append((keys, base64.b64decode(data)))
            keys, data = None, b""


# ---- qd on a pseudo-terminal that plays a terminal

def work_folder():
    work = tempfile.mkdtemp(prefix="qd_inline_")
    for name in os.listdir(DIST):
        path = os.path.join(DIST, name)
        if os.path.isfile(path) and not os.access(path, os.X_OK):
            shutil.copy(path, work)
    # QD.DSK naming SAMPLE.LOG, the settings otherwise the defaults.
    with open(os.path.join(work, "QD.DSK"), "wb") as f:
        f.write(b"\012SAMPLE.LOG" + bytes(69) + b"\001\000\001\000" + bytes(22))
    return work


class Terminal:
    """qd on a pseudo-terminal of 130 x 50 cells of 10 x 20 pixels; answers its questions as
    `kind` ("sixel", "kitty" or None for a terminal that answers nothing)."""

    def __init__(self, work, kind, env=None, args=()):
        self.master, self.slave = pty.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 130, 1300, 1000))
        self.before = termios.tcgetattr(self.slave)
        self.kind, self.out, self.answered = kind, b"", 0
        environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "NEREOLOG_DISPLAY", "NEREOLOG_GRAPHICS"):
            environment.pop(name, None)
        environment.update(env or {})
        self.proc = subprocess.Popen([QD, *args], cwd=work, env=environment, stdin=self.slave, stdout=self.slave,
                                     stderr=subprocess.PIPE, start_new_session=True)

    def answer(self):
        questions = {
            b"\033_Gi=31": b"\033_Gi=31;OK\033\\" if self.kind == "kitty" else b"",
            b"\033[?1016$p": b"\033[?1016;2$y" if self.kind else b"",
            b"\033[?2;1;0S": b"\033[?2;0;1300;1000S" if self.kind == "sixel" else b"",
            b"\033[c": {"sixel": b"\033[?62;4c", "kitty": b"\033[?62;c"}.get(self.kind, b""),
        }
        while True:
            found = [(self.out.find(q, self.answered), q) for q in questions]
            found = sorted((at, q) for at, q in found if at >= 0)
            if not found:
                return
            at, question = found[0]
            if questions[question]:
                os.write(self.master, questions[question])
            self.answered = at + len(question)

    def read(self, done=lambda out: False, seconds=DEADLINE, quiet=None):
        """Reads until done(new output) holds, or `quiet` seconds pass without output, or the time
        runs out; returns what came."""
        start, end, last = len(self.out), time.monotonic() + seconds, time.monotonic()
        while time.monotonic() < end and not done(self.out[start:]):
            if quiet is not None and time.monotonic() - last > quiet:
                break
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(self.master, 1 << 20)
                except OSError:
                    break
                if not chunk:
                    break
                self.out += chunk
                last = time.monotonic()
                self.answer()
        return self.out[start:]

    def key(self, keys, done=lambda out: False, seconds=DEADLINE, quiet=None):
        os.write(self.master, keys)
        return self.read(done, seconds, quiet)

    def end(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        err = self.proc.stderr.read().decode(errors="replace")
        os.close(self.slave)
        os.close(self.master)
        return err


def picture_in(stream):
    return b"\033P9;1;0q" in stream or b"\033_Ga=T" in stream


def open_profile(term):
    """Through the splash (Enter) to the logbook, then F5: the profile window's first frame."""
    term.read(picture_in)
    term.key(b"\r", lambda out: b"SAMPLE.LOG" in out)
    term.read(quiet=0.5, seconds=5)
    return term.key(b"\033[15~", quiet=1.0)


def run_scripted(work, kind, want):
    case = f"{kind} terminal"
    term = Terminal(work, kind)
    frame = open_profile(term)
    if kind == "sixel":
        drawn = sixels(frame)
        if not drawn:
            fail(f"{case}: F5 drew no sixel picture")
            return term.end()
        (cell, first) = drawn[0]
        if cell != (1, 0):
            fail(f"{case}: the picture starts at cell {cell}, not (1, 0) (centred)")
        decoded = False
        for decoder in (["sixel2png", "-i", "{0}", "-o", "{1}"], ["/usr/bin/convert", "sixel:{0}", "png24:{1}"]):
            if not shutil.which(decoder[0]) or (decoder[0].endswith("convert") and not imagemagick_reads_sixel(work)):
                continue
            six, png = os.path.join(work, "frame.six"), os.path.join(work, "frame.png")
            with open(six, "wb") as f:
                f.write(first)
            subprocess.run([a.format(six, png) for a in decoder], check=True, capture_output=True)
            with open(png, "rb") as f:
                compare(f"{case}, {os.path.basename(decoder[0])}", png_decode(f.read()), want)
            decoded = True
        if not decoded:
            term.end()
            return None
    else:
        shows = [c for c in kitty_commands(frame) if c[0].get(b"a") == b"T"]
        if not shows:
            fail(f"{case}: F5 showed no kitty picture")
            return term.end()
        compare(f"{case}, kitty picture", png_decode(shows[0][1]), want)
        at = frame.find(b"\033_Ga=T")
        cup = frame.rfind(b"\033[", 0, at)
        row, column = (int(v) for v in frame[cup + 2:at - 1].split(b";"))
        cell = (column - 1, row - 1)
    full = len(frame)
    # A cursor step sends a small part of a frame.
    step = term.key(b"\033[C", quiet=0.5, seconds=5)
    if not step or len(step) * 10 > full:
        fail(f"{case}: a cursor step sent {len(step)} bytes, a frame {full}")
    # Another size of the terminal: the whole picture again, smaller to fit (80 x 25 cells of
    # 8 x 16: 640 x 384 pixels for sixel, which keeps off the last row, 640 x 400 for kitty), then
    # back at twice the size.
    for size, picture in (((25, 80, 640, 400), (512, 384) if kind == "sixel" else (533, 400)),
                          ((50, 130, 1300, 1000), (1280, 960))):
        fcntl.ioctl(term.slave, termios.TIOCSWINSZ, struct.pack("HHHH", *size))
        term.proc.send_signal(signal.SIGWINCH)
        again = term.read(quiet=0.7, seconds=10)
        if kind == "sixel":
            whole = [s for _, s in sixels(again) if s.startswith(b'\033P9;1;0q"1;1;%d;%d' % picture)]
        else:
            whole = [c for c in kitty_commands(again) if c[0].get(b"a") == b"T" and png_decode(c[1])[:2] == picture]
        if not whole or b"\033[2J" not in again or (kind == "kitty" and b"a=d" not in again):
            fail(f"{case}: at {size[1]} x {size[0]} cells the picture was not drawn again at {picture}")
    # A click on Close (at 90, 470 of the screen: 180, 940 of the picture; the report counts
    # pixels of the text area from 1) ends the window; the text screen comes back.
    x, y = cell[0] * 10 + 180 + 1, cell[1] * 20 + 940 + 1
    click = b"\033[<0;%d;%dM\033[<0;%d;%dm" % (x, y, x, y)
    back = term.key(click, lambda out: b"\0338" in out and b"SAMPLE.LOG" in out, seconds=10)
    if b"\0338" not in back or b"SAMPLE.LOG" not in back:
        fail(f"{case}: a click on Close did not give back the text screen")
    if kind == "kitty" and b"a=d" not in back:
        fail(f"{case}: the kitty image was not deleted")
    # And F5 again, Esc.
    term.key(b"\033[15~", picture_in, seconds=10)
    back = term.key(b"\033", lambda out: b"\0338" in out and b"SAMPLE.LOG" in out, seconds=10)
    if b"SAMPLE.LOG" not in back:
        fail(f"{case}: Esc did not give back the text screen")
    # A termination signal in the profile window: the terminal as it was found.
    term.key(b"\033[15~", picture_in, seconds=10)
    term.read(quiet=0.5, seconds=5)
    term.proc.send_signal(signal.SIGTERM)
    rest = term.read(lambda out: term.proc.poll() is not None and not select.select([term.master], [], [], 0.2)[0])
    after = termios.tcgetattr(term.slave)
    if after != term.before:
        fail(f"{case}: SIGTERM in the profile window left the terminal changed")
    if b"\033[?1049l" not in rest or (kind == "kitty" and b"a=d" not in rest):
        fail(f"{case}: SIGTERM in the profile window did not reset the screen {rest[-200:]!r}")
    term.end()
    ran.append(case)
    return True


def run_help(work):
    """qd ? names the graphics it would take on this terminal, asked as at start."""
    for kind, says in (("sixel", b"sixel pictures in this terminal"), ("kitty", b"kitty pictures in this terminal"),
                       (None, b"none (this terminal draws no pictures")):
        term = Terminal(work, kind, args=["?"])
        shown = term.read(lambda out: says in out, seconds=10)
        term.end()
        if says not in shown:
            fail(f"qd ? on a {kind} terminal did not say {says.decode()!r}: {shown[-300:]!r}")
    # Its output into a pipe, the terminal display forced: no question goes into what it collects.
    master, slave = pty.openpty()
    environment = dict(os.environ, TERM="xterm-256color", NEREOLOG_DISPLAY="term")
    environment.pop("NEREOLOG_GRAPHICS", None)
    done = subprocess.run([QD, "?"], cwd=work, env=environment, stdin=slave, capture_output=True, timeout=30)
    os.close(slave)
    os.close(master)
    if b"\033" in done.stdout or b"Graphics" not in done.stdout:
        fail(f"qd ? into a pipe wrote terminal questions or no graphics line: {done.stdout[-300:]!r}")
    ran.append("qd ?")


def run_none(work):
    case = "NEREOLOG_GRAPHICS=none"
    term = Terminal(work, "sixel", {"NEREOLOG_GRAPHICS": "none"}, ["/E"])
    term.read(lambda out: b"SAMPLE.LOG" in out)
    shown = term.key(b"\033[15~", lambda out: b"switched off" in out, seconds=10)
    if b"switched off" not in shown:
        fail(f"{case}: F5 did not say why there is no profile")
    term.key(b"\r", quiet=0.5, seconds=5)
    term.key(b"\033[15~", lambda out: b"switched off" in out, seconds=10)
    term.key(b"\r", quiet=0.5, seconds=5)
    term.key(b"\033x", lambda out: term.proc.poll() is not None, seconds=10)
    err = term.end()
    if err.count("Graphics error") != 1 or "switched off" not in err:
        fail(f"{case}: standard error did not say it once: {err!r}")
    if b"Graphics error" in term.out.split(b"\033[?1049l")[-1]:
        fail(f"{case}: the reason was written on standard output")
    # With /E and no graphics screen asked for, nothing is said.
    term = Terminal(work, None, {"NEREOLOG_GRAPHICS": "none"}, ["/E"])
    term.read(lambda out: b"SAMPLE.LOG" in out)
    term.key(b"\033x", lambda out: term.proc.poll() is not None, seconds=10)
    err = term.end()
    if "Graphics error" in err or b"Graphics error" in term.out:
        fail(f"{case}, /E: a graphics error was said though no graphics screen was asked for: {err!r}")
    ran.append(case)


def start_xvfb(work):
    """(process, display) of an Xvfb of its own, or (None, None). Two servers started at once may
    pick the same number, and one of them ends: it is started again then."""
    if not shutil.which("Xvfb"):
        return None, None
    for _ in range(3):
        read, write = os.pipe()
        proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24"], pass_fds=[write],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        ready, _, _ = select.select([read], [], [], 10)
        number = os.read(read, 16).decode().strip() if ready else ""
        os.close(read)
        time.sleep(0.5)
        if number and proc.poll() is None:
            return proc, ":" + number
        proc.kill()
        proc.wait()
    return None, None


def run_window(work):
    case = "NEREOLOG_GRAPHICS=window"
    xvfb, display = start_xvfb(work)
    if not xvfb:
        return
    try:
        term = Terminal(work, None, {"NEREOLOG_GRAPHICS": "window", "DISPLAY": display}, ["/E"])
        term.read(lambda out: b"SAMPLE.LOG" in out)
        opened = term.key(b"\033[15~", quiet=1.5, seconds=10)
        if b"Graphics error" in opened:
            fail(f"{case}: no window opened under Xvfb")
        # The window has the profile; the keys typed in the terminal still reach it.
        back = term.key(b"\033[C\033[C\033", lambda out: b"SAMPLE.LOG" in out, seconds=10)
        if b"SAMPLE.LOG" not in back:
            fail(f"{case}: Esc typed in the terminal did not close the window")
        if b"^[" in back:
            fail(f"{case}: the terminal echoed the keys typed while the window was open")
        term.key(b"\033x", lambda out: term.proc.poll() is not None, seconds=10)
        term.end()
        ran.append(case)
    finally:
        xvfb.kill()
        xvfb.wait()


# ---- real terminals under Xvfb

def relay(fifo, command):
    """Runs inside the terminal: the command on a pseudo-terminal of the same size, its bytes to
    the terminal and back, and the keys written into `fifo` as if typed."""
    master, slave = pty.openpty()

    def copy_size(*_):
        fcntl.ioctl(slave, termios.TIOCSWINSZ, fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8))

    copy_size()
    proc = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL, start_new_session=True)
    signal.signal(signal.SIGWINCH, lambda *_: (copy_size(), proc.poll() is None and proc.send_signal(signal.SIGWINCH)))
    saved = termios.tcgetattr(0)
    tty.setraw(0)
    keys = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
    try:
        while proc.poll() is None or select.select([master], [], [], 0)[0]:
            try:
                ready, _, _ = select.select([0, master, keys], [], [], 0.2)
            except InterruptedError:
                continue
            if master in ready:
                try:
                    os.write(1, os.read(master, 1 << 16))
                except OSError:
                    break
            if 0 in ready:
                os.write(master, os.read(0, 4096))
            if keys in ready:
                os.write(master, os.read(keys, 4096))
    finally:
        termios.tcsetattr(0, termios.TCSANOW, saved)
    return proc.wait()


def screenshot(display, work):
    raw = os.path.join(work, "screen.rgb")
    subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8", f"rgb:{raw}"], check=True,
                   capture_output=True)
    with open(raw, "rb") as f:
        data = f.read()
    return 1280, 1024, [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]


def find_picture(shot, want):
    """The offset in the screenshot where the picture's drawn pixels (a sample of them) are, and
    the share of all its pixels that match there."""
    sw, sh, sp = shot
    w, h, wp = want
    sample = [(x, y) for y in range(5, h, 37) for x in range(3, w, 41) if wp[y * w + x] != (0, 0, 0)]
    best, best_score = (0, 0), -1
    # The terminal's window stands at the top left of the screen; the picture near its corner.
    for oy in range(0, min(sh - h, 160) + 1):
        for ox in range(0, min(sw - w, 160) + 1):
            score = 0
            for x, y in sample:
                if not close(sp[(oy + y) * sw + ox + x], wp[y * w + x], 12):
                    break
                score += 1
            if score > best_score:
                best, best_score = (ox, oy), score
    ox, oy = best
    share = sum(close(sp[(oy + y) * sw + ox + x], wp[y * w + x], 12) for y in range(h) for x in range(w)) / (w * h)
    return best, share


def run_terminal(work, name, command, want, modelled, wait):
    case = f"{name} under Xvfb"
    xvfb, display = start_xvfb(work)
    if not xvfb:
        return
    fifo = os.path.join(work, "keys")
    os.mkfifo(fifo)
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1", LANG="C.UTF-8")
    qd = [sys.executable, os.path.abspath(__file__), "relay", fifo, "env", "-u", "DISPLAY", QD]
    log = open(os.path.join(work, name + ".log"), "wb")
    terminal = subprocess.Popen(command + qd, cwd=work, env=env, stdout=log, stderr=log,
                                start_new_session=True)
    keys = os.open(fifo, os.O_RDWR)
    try:
        time.sleep(wait)
        if terminal.poll() is not None:
            print(f"{case}: the terminal did not start; skipped")
            print(open(os.path.join(work, name + ".log"), errors="replace").read()[-1000:])
            return
        for k, pause in ((b"\r", 2), (b"\033[15~", 3)):
            os.write(keys, k)
            time.sleep(pause)
        (ox, oy), share = find_picture(screenshot(display, work), want)
        if share < 0.99:
            fail(f"{case}: the screenshot shows {share:.1%} of the profile window (best at {ox},{oy})")
        # Model, cursor steps and Home: the parts sent since make the picture of the model run
        # with the cursor at the start.
        for k in (b"m", b"\033[C" * 5, b"\033[1;5C" * 3, b"\033[H"):
            os.write(keys, k)
            time.sleep(1.5)
        (mx, my), share = find_picture(screenshot(display, work), modelled)
        if share < 0.99 or (mx, my) != (ox, oy):
            fail(f"{case}: after Model and cursor steps the screenshot shows {share:.1%} of the model's picture")
        os.write(keys, b"\033")
        time.sleep(2)
        # The profile's drawing (what is not its black ground) is gone.
        shot = screenshot(display, work)
        drawn = [(x, y) for y in range(0, want[1], 3) for x in range(0, want[0], 3) if want[2][y * want[0] + x] != (0, 0, 0)]
        left = sum(close(shot[2][(oy + y) * 1280 + ox + x], want[2][y * want[0] + x], 12) for x, y in drawn) / len(drawn)
        if left > 0.3:
            fail(f"{case}: after Esc {left:.0%} of the profile window's drawing still shows")
        os.write(keys, b"\033x")
        time.sleep(1)
        os.write(keys, b"n")
        time.sleep(1)
        ran.append(case)
    finally:
        os.close(keys)
        try:
            os.killpg(terminal.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        terminal.wait()
        xvfb.kill()
        xvfb.wait()
        os.remove(fifo)


def main():
    mode = sys.argv[1]
    if mode == "relay":
        return relay(sys.argv[2], sys.argv[3:])
    work = work_folder()
    try:
        want = reference(work, 9, os.path.join(work, "dive9.png"))
        modelled = reference(work, 9, os.path.join(work, "dive9model.png"), model=True)
        if mode == "scripted":
            run_scripted(work, "sixel", scaled(want, 2))
            run_scripted(work, "kitty", scaled(want, 2))
            run_help(work)
            run_none(work)
            run_window(work)
        else:
            if shutil.which("import"):
                if shutil.which("xterm"):
                    run_terminal(work, "xterm", ["xterm", "-ti", "vt340", "-geometry", "110x40+0+0", "-e"], want,
                                 modelled, 3)
                if shutil.which("kitty"):
                    run_terminal(work, "kitty", ["kitty", "--config", "NONE", "-o", "remember_window_size=no",
                                                 "-o", "initial_window_width=700", "-o", "initial_window_height=560"],
                                 want, modelled, 6)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print(f)
    if not ran and not failures:
        print("nothing could run here (no decoder, no Xvfb or no terminal): skipped")
        return 77
    print(f"ran: {', '.join(ran)}" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


QD = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[1] != "relay" else ""
DIST = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[1] != "relay" else ""
sys.exit(main())
