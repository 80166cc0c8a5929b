#!/usr/bin/env python3
"""qd on a real terminal (a pseudo-terminal) in a working directory of its own:

- every signal whose default ends a program ends qd with the terminal as it was found (line
  editing and echo back, the screen's modes reset);
- a terminal type that ncurses does not know ends qd at once with the reason on stderr and
  exit code 1, and QD.DSK is left as it was.

    terminal_test.py QD_PROGRAM DIST_DIR
"""
import os
import pty
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

QD, DIST = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
failures = []


def read_for(fd, seconds, until=None):
    """What the terminal shows within `seconds` (or until `until` appears)."""
    out = b""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
            if until and until in out:
                break
    return out


def start(work, env):
    """qd /E on a new pseudo-terminal: (process, master, slave, the terminal's settings before)."""
    master, slave = pty.openpty()
    termios.tcsetwinsize(slave, (30, 100))
    before = termios.tcgetattr(slave)
    # No core files from the signals that dump core.
    proc = subprocess.Popen([QD, "/E"], cwd=work, env=env, stdin=slave, stdout=slave,
                            stderr=subprocess.PIPE, start_new_session=True,
                            preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
    return proc, master, slave, before


def run_signal(work, env, sig):
    proc, master, slave, before = start(work, env)
    shown = read_for(master, 10, until=b"F9")
    if b"F9" not in shown:
        failures.append(f"{sig.name}: qd did not show its window")
    during = termios.tcgetattr(slave)
    if during[3] & termios.ICANON:
        failures.append(f"{sig.name}: qd did not take the terminal raw")
    proc.send_signal(sig)
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        failures.append(f"{sig.name}: qd did not end")
    tail = read_for(master, 0.5)
    after = termios.tcgetattr(slave)
    if after != before:
        failures.append(f"{sig.name}: the terminal was left changed (lflag {after[3]:#o}, was {before[3]:#o})")
    if b"\033[?1049l" not in shown + tail:
        failures.append(f"{sig.name}: the screen's modes were not reset")
    os.close(master)
    os.close(slave)
    proc.stderr.close()


def run_unknown_terminal(work, env):
    dsk = os.path.join(work, "QD.DSK")
    with open(dsk, "rb") as f:
        kept = f.read()
    stamp = os.stat(dsk).st_mtime_ns
    proc, master, slave, _ = start(work, dict(env, TERM="no-such-terminal"))
    read_for(master, 0.5)
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        failures.append("unknown TERM: qd did not end")
    err = proc.stderr.read().decode()
    if proc.returncode != 1:
        failures.append(f"unknown TERM: exit code {proc.returncode}, not 1")
    if "no-such-terminal" not in err or "TERM" not in err:
        failures.append(f"unknown TERM: stderr does not say why: {err!r}")
    with open(dsk, "rb") as f:
        if f.read() != kept or os.stat(dsk).st_mtime_ns != stamp:
            failures.append("unknown TERM: QD.DSK was rewritten")
    os.close(master)
    os.close(slave)
    proc.stderr.close()


def main():
    work = tempfile.mkdtemp(prefix="qd_terminal_")
    try:
        for name in os.listdir(DIST):
            path = os.path.join(DIST, name)
            if os.path.isfile(path) and not os.access(path, os.X_OK):
                shutil.copy(path, work)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        env.pop("NEREOLOG_DISPLAY", None)
        # A QD.DSK from a normal end on the headless display.
        subprocess.run([QD, "/E"], cwd=work, env=dict(env, NEREOLOG_DISPLAY="headless"),
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=30, check=True)
        run_unknown_terminal(work, env)
        for sig in (signal.SIGQUIT, signal.SIGPIPE, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
                    signal.SIGXCPU, signal.SIGVTALRM, signal.SIGPROF, signal.SIGTERM, signal.SIGHUP,
                    signal.SIGINT, signal.SIGRTMIN):
            run_signal(work, env, sig)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print(f)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


sys.exit(main())
