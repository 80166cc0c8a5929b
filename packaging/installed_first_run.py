#!/usr/bin/env python3
"""The first start of an installed qd in an empty folder, on a terminal, as a new user meets it:
the sample logbook is offered; "a copy" puts SAMPLE.LOG into the folder, and "read-only" shows the
installed file, whose Save asks for a name in the folder; the installed file stays as it was.

    installed_first_run.py PREFIX
"""
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import termios
import time

PREFIX = os.path.abspath(sys.argv[1])
QD = os.path.join(PREFIX, "bin", "qd")
SHIPPED = os.path.join(PREFIX, "share", "nereolog", "SAMPLE.LOG")
DEADLINE = 30
F2, F8, ALT_X, DOWN = b"\033OQ", b"\033[19~", b"\033x", b"\033[B"
failures = []


def read_until(fd, text):
    out = b""
    end = time.monotonic() + DEADLINE
    while text not in out and time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
    return text in out


def dives(path):
    out = subprocess.run([os.path.join(PREFIX, "bin", "qdlog"), "check", path], capture_output=True, text=True).stdout
    words = out.split()
    return int(words[words.index("dives") - 1]) if "dives" in words else None


def run(case, steps):
    """qd /E in a new empty folder; each step waits for a text, then types. Returns the folder."""
    work = tempfile.mkdtemp(prefix="qd_first_run_")
    master, slave = pty.openpty()
    termios.tcsetwinsize(slave, (25, 80))
    env = dict(os.environ, TERM="xterm-256color", NEREOLOG_DISPLAY="term")
    proc = subprocess.Popen([QD, "/E"], cwd=work, env=env, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    for text, keys in steps:
        if not read_until(master, text):
            failures.append(f"{case}: qd did not show {text.decode()!r}")
            proc.kill()
            break
        for key in keys:
            os.write(master, key)
            time.sleep(0.2)
    # Its last screens are read meanwhile, so that its writes never block its end.
    end = time.monotonic() + DEADLINE
    while proc.poll() is None and time.monotonic() < end:
        if select.select([master], [], [], 0.05)[0]:
            os.read(master, 65536)
    if proc.poll() is None:
        proc.kill()
        proc.wait()
        failures.append(f"{case}: qd did not end")
    os.close(slave)
    os.close(master)
    return work


def main():
    with open(SHIPPED, "rb") as f:
        shipped = f.read()
    count = dives(SHIPPED)

    # The terminal gets only what changes on the screen: each step waits for a text that is new.
    work = run("a copy", [(b"has not run in this folder", [b"\r"]), (b"Start time", [ALT_X])])
    copy = os.path.join(work, "SAMPLE.LOG")
    if not os.path.exists(copy) or open(copy, "rb").read() != shipped:
        failures.append("a copy: the folder holds no copy of the sample")
    if not open(os.path.join(work, "QD.DSK"), "rb").read().startswith(b"\x0aSAMPLE.LOG"):
        failures.append("a copy: QD.DSK does not name SAMPLE.LOG for the next start")
    shutil.rmtree(work)

    # Read-only: a dive deleted, F2 asks for a name and offers SAMPLE.LOG in the folder.
    work = run("read-only", [(b"has not run in this folder", [DOWN, b"\r"]), (b"Start time", [F8]),
                             (b"Delete", [b"y"]), ("\u2554".encode(), [F2]), (b"Save logbook as", [b"\r"]),
                             (b"saved.", [ALT_X])])
    if dives(os.path.join(work, "SAMPLE.LOG")) != count - 1:
        failures.append("read-only: the changed sample was not saved in the folder")
    shutil.rmtree(work)

    with open(SHIPPED, "rb") as f:
        if f.read() != shipped:
            failures.append("the installed sample was written")
    if os.path.exists(SHIPPED[:-3] + "BAK") or os.path.exists(SHIPPED[:-3] + "REC"):
        failures.append("a file was written beside the installed sample")
    for failure in failures:
        print(failure)
    if not failures:
        print("ok: the first start offers the sample; a copy and the read-only sample keep the installed file")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
