#!/usr/bin/env python3
"""qd on a real terminal (a pseudo-terminal) in a working directory of its own:

- every signal whose default ends a program ends qd with the terminal as it was found (line
  editing and echo back, the screen's modes reset);
- a terminal type that ncurses does not know ends qd at once with the reason on stderr and
  exit code 1, and QD.DSK is left as it was;
- a changed logbook that no one could be asked about (the terminal closed, SIGTERM, a run-time
  error) is kept in its recovery file SAMPLE.REC, the logbook left as saved, and the next start
  tells of it.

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


# The longest wait for anything qd must show or do. It is generous so that a loaded machine
# passes; only a failing case waits this long.
DEADLINE = 30


def read_until(fd, done, seconds=DEADLINE):
    """What the terminal shows until done(shown) holds, the terminal closes or `seconds` pass."""
    out = b""
    end = time.monotonic() + seconds
    while not done(out) and time.monotonic() < end:
        # Short waits, so that a condition outside the terminal (qd's end) is seen soon.
        ready, _, _ = select.select([fd], [], [], min(0.05, max(0, end - time.monotonic())))
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # EIO: the slave side is closed and everything was read
                break
            if not chunk:
                break
            out += chunk
    return out


def expect(fd, text, case):
    """Reads until qd shows `text`; the case fails if it does not."""
    shown = read_until(fd, lambda out: text in out)
    if text not in shown:
        failures.append(f"{case}: qd did not show {text.decode()!r}")
    return shown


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


def wait_for_end(proc, master, case):
    """Waits for qd's end, reading its terminal meanwhile so that its writes never block; if qd does
    not end in time it is killed and the case fails. Returns what it showed."""
    if master is None:
        shown = b""
        try:
            proc.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            pass
    else:
        shown = read_until(master, lambda _: proc.poll() is not None)
    if proc.poll() is None:
        proc.kill()
        proc.wait()
        failures.append(f"{case}: qd did not end")
    return shown


def close_terminal(master, slave):
    """Closes the terminal and returns what qd wrote that was not read yet. Once the slave side is
    closed the master reads to the last byte and then reports the end, so nothing on its way is
    missed (output that has left a process can reach the master a moment later)."""
    os.close(slave)
    rest = read_until(master, lambda _: False)
    os.close(master)
    return rest


def run_signal(work, env, sig):
    proc, master, slave, before = start(work, env)
    shown = expect(master, b"F9", sig.name)
    during = termios.tcgetattr(slave)
    if during[3] & termios.ICANON:
        failures.append(f"{sig.name}: qd did not take the terminal raw")
    proc.send_signal(sig)
    shown += wait_for_end(proc, master, sig.name)
    after = termios.tcgetattr(slave)
    shown += close_terminal(master, slave)
    if after != before:
        failures.append(f"{sig.name}: the terminal was left changed (lflag {after[3]:#o}, was {before[3]:#o})")
    if b"\033[?1049l" not in shown:
        failures.append(f"{sig.name}: the screen's modes were not reset")
    proc.stderr.close()


def run_unusable_terminal(work, env, term, reason):
    """A terminal type that qd cannot drive (unknown, or one that cannot move the cursor) ends
    it at once with exit code 1 and the reason, and changes nothing."""
    dsk = os.path.join(work, "QD.DSK")
    with open(dsk, "rb") as f:
        kept = f.read()
    stamp = os.stat(dsk).st_mtime_ns
    proc, master, slave, _ = start(work, dict(env, TERM=term))
    wait_for_end(proc, master, f"TERM={term}")
    close_terminal(master, slave)
    err = proc.stderr.read().decode()
    if proc.returncode != 1:
        failures.append(f"TERM={term}: exit code {proc.returncode}, not 1")
    if f'"{term}"' not in err or reason not in err or "TERM" not in err:
        failures.append(f"TERM={term}: stderr does not say why: {err!r}")
    with open(dsk, "rb") as f:
        if f.read() != kept or os.stat(dsk).st_mtime_ns != stamp:
            failures.append(f"TERM={term}: QD.DSK was rewritten")
    proc.stderr.close()


def dives_in(path):
    """The number of dives that `qdlog check` counts in a logbook file."""
    out = subprocess.run([os.path.join(DIST, "qdlog"), "check", path], capture_output=True, text=True).stdout
    words = out.split()
    return int(words[words.index("dives") - 1]) if "dives" in words else None


def run_recovery(work, env, end):
    """Deletes the last dive of SAMPLE.LOG on the terminal, then ends qd by `end` with no answer."""
    case = f"recovery ({end.__name__})"
    logbook, recovery = os.path.join(work, "SAMPLE.LOG"), os.path.join(work, "SAMPLE.REC")
    with open(logbook, "rb") as f:
        saved = f.read()
    before = dives_in(logbook)
    proc, master, slave, _ = start(work, env)
    expect(master, b"F9", case)
    os.write(master, b"\033OR")  # F3: open SAMPLE.LOG
    expect(master, b"Open logbook", case)
    os.write(master, b"SAMPLE.LOG\r")
    expect(master, b"Start time", case)
    os.write(master, b"\033[19~")  # F8: delete the dive
    expect(master, b"Delete", case)
    os.write(master, b"y")  # Yes (Enter is No there)
    # The dive is deleted once the question has closed: the logbook window draws its active
    # (double) frame again.
    expect(master, "╔".encode(), case)
    end(proc, master)
    wait_for_end(proc, None if end is terminal_closed else master, case)
    if end is terminal_closed:
        os.close(slave)
    else:
        close_terminal(master, slave)
    err = proc.stderr.read().decode()
    if not os.path.exists(recovery) or dives_in(recovery) != before - 1:
        failures.append(f"{case}: SAMPLE.REC does not hold the changed logbook: {err!r}")
    if "SAMPLE.REC" not in err:
        failures.append(f"{case}: stderr does not say where the changes are: {err!r}")
    with open(logbook, "rb") as f:
        if f.read() != saved:
            failures.append(f"{case}: SAMPLE.LOG was changed")
    proc.stderr.close()
    # The next start tells of the recovery file.
    proc, master, slave, _ = start(work, env)
    expect(master, b"SAMPLE.REC", f"{case}, next start")
    proc.send_signal(signal.SIGTERM)
    wait_for_end(proc, master, f"{case}, next start")
    close_terminal(master, slave)
    proc.stderr.close()
    if os.path.exists(recovery):
        os.remove(recovery)


def terminal_closed(proc, master):
    os.close(master)


def terminated(proc, master):
    proc.send_signal(signal.SIGTERM)


def run_time_error(proc, master):
    """A table file of the model that cannot be read, met by the plan: a run-time error."""
    with open(os.path.join(os.readlink(f"/proc/{proc.pid}/cwd"), "QdREAL.TAB"), "wb") as f:
        f.write(b"short")
    os.write(master, b"\033d")  # Alt-D: the Dives menu
    expect(master, b"an...", "recovery (run_time_error)")  # P~l~an..., its hot key drawn apart
    os.write(master, b"\033[A\r")  # its last item, Plan...
    expect(master, b"Plan a dive", "recovery (run_time_error)")
    os.write(master, b"\r")  # OK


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
        for term, reason in (("no-such-terminal", "unknown"), ("dumb", "cannot move the cursor"),
                             ("vt52", "cannot move the cursor")):
            run_unusable_terminal(work, env, term, reason)
        for sig in (signal.SIGQUIT, signal.SIGPIPE, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
                    signal.SIGXCPU, signal.SIGVTALRM, signal.SIGPROF, signal.SIGTERM, signal.SIGHUP,
                    signal.SIGINT, signal.SIGRTMIN):
            run_signal(work, env, sig)
        run_recovery(work, env, terminal_closed)
        run_recovery(work, env, terminated)
        run_recovery(work, env, run_time_error)
        os.remove(os.path.join(work, "QdREAL.TAB"))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print(f)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


sys.exit(main())
