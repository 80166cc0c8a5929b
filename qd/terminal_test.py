#!/usr/bin/env python3
"""qd on a real terminal (a pseudo-terminal) in a working directory of its own:

- every signal whose default ends a program ends qd with the terminal as it was found (line
  editing and echo back, the screen's modes reset);
- a terminal type that ncurses does not know ends qd at once with the reason on stderr and
  exit code 1, and QD.DSK is left as it was;
- a changed logbook that no one could be asked about (the terminal closed, SIGTERM) is kept in
  its recovery file SAMPLE.REC, the logbook left as saved, and the next start tells of it.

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


def wait_for_end(proc, case):
    """qd must end within 10 s; else it is killed and the case fails."""
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        failures.append(f"{case}: qd did not end")


def run_signal(work, env, sig):
    proc, master, slave, before = start(work, env)
    shown = read_for(master, 10, until=b"F9")
    if b"F9" not in shown:
        failures.append(f"{sig.name}: qd did not show its window")
    during = termios.tcgetattr(slave)
    if during[3] & termios.ICANON:
        failures.append(f"{sig.name}: qd did not take the terminal raw")
    proc.send_signal(sig)
    wait_for_end(proc, sig.name)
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
    wait_for_end(proc, "unknown TERM")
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


def dives_in(path):
    """The number of dives that `qdlog check` counts in a logbook file."""
    out = subprocess.run([os.path.join(DIST, "qdlog"), "check", path], capture_output=True, text=True).stdout
    words = out.split()
    return int(words[words.index("dives") - 1]) if "dives" in words else None


def run_recovery(work, env, end):
    """Deletes the last dive of SAMPLE.LOG on the terminal, then ends qd by `end` with no answer."""
    logbook, recovery = os.path.join(work, "SAMPLE.LOG"), os.path.join(work, "SAMPLE.REC")
    with open(logbook, "rb") as f:
        saved = f.read()
    before = dives_in(logbook)
    proc, master, slave, _ = start(work, env)
    read_for(master, 10, until=b"F9")
    os.write(master, b"\033OR")  # F3: open SAMPLE.LOG
    read_for(master, 5, until=b"Open logbook")
    os.write(master, b"SAMPLE.LOG\r")
    read_for(master, 5, until=b"Start time")
    os.write(master, b"\033[19~")  # F8: delete the dive
    shown = read_for(master, 5, until=b"Delete")
    if b"Delete" not in shown:
        failures.append(f"recovery ({end.__name__}): no question to delete the dive")
    os.write(master, b"\r")  # Yes
    read_for(master, 1)
    end(proc, master)
    wait_for_end(proc, f"recovery ({end.__name__})")
    err = proc.stderr.read().decode()
    if not os.path.exists(recovery) or dives_in(recovery) != before - 1:
        failures.append(f"recovery ({end.__name__}): SAMPLE.REC does not hold the changed logbook: {err!r}")
    if "SAMPLE.REC" not in err:
        failures.append(f"recovery ({end.__name__}): stderr does not say where the changes are: {err!r}")
    with open(logbook, "rb") as f:
        if f.read() != saved:
            failures.append(f"recovery ({end.__name__}): SAMPLE.LOG was changed")
    for fd in (master, slave):
        try:
            os.close(fd)
        except OSError:
            pass
    proc.stderr.close()
    # The next start tells of the recovery file.
    proc, master, slave, _ = start(work, env)
    shown = read_for(master, 10, until=b"SAMPLE.REC")
    if b"SAMPLE.REC" not in shown:
        failures.append(f"recovery ({end.__name__}): the next start does not tell of SAMPLE.REC")
    proc.send_signal(signal.SIGTERM)
    proc.wait(10)
    os.close(master)
    os.close(slave)
    proc.stderr.close()
    if os.path.exists(recovery):
        os.remove(recovery)


def terminal_closed(proc, master):
    os.close(master)


def terminated(proc, master):
    proc.send_signal(signal.SIGTERM)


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
        run_recovery(work, env, terminal_closed)
        run_recovery(work, env, terminated)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print(f)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


sys.exit(main())
