#!/usr/bin/env python3
"""Times the UDDF export of a full logbook (16380 dives, each with a profile) against 'qdlog json'
of the same file; the export is meant to stay within 10 times the time of json.

  export_bench.py QDLOG PROFILE_DIVES.json [DIVES]

The logbook repeats the dives of PROFILE_DIVES.json (dives with profiles) a day apart each.
Not run by CTest: a benchmark, run by hand (README, "Benchmarks").
"""
import json
import os
import resource
import subprocess
import sys
import tempfile
import time


def best_of(runs, *args):
    """The best wall-clock time and the processor time (user + system, all threads) of that run."""
    best = None
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(list(args), check=True, stdout=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
        if best is None or elapsed < best[0]:
            best = (elapsed, cpu)
    return best


def main():
    qdlog, source = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 16380
    with open(source) as f:
        book = json.load(f)
    dives = [d for d in book["Dives"] if d["Profile"]]
    first = dives[0]["Date"]
    book["Dives"] = [dict(dives[k % len(dives)], Date=first + k, DiveNumber=1 + k % 32000, LogTime=0)
                     for k in range(count)]
    book["Count"], book["Limit"] = count, count
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "big.json"), "w") as f:
            json.dump(book, f)
        log = os.path.join(work, "BIG.LOG")
        subprocess.run([qdlog, "import-json", os.path.join(work, "big.json"), log], check=True)
        out = os.path.join(work, "big.uddf")
        json_time = best_of(3, qdlog, "json", log)
        uddf_time = best_of(3, qdlog, "export-uddf", log, "-o", out)
        plain_time = best_of(3, qdlog, "export-uddf", log, "-o", out, "--no-model")
        size = os.path.getsize(out)
    print(f"{count} dives with profiles, {os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}:")
    print("                                wall s  (x json)    processor s  (x json)")
    for name, (wall, cpu) in [("qdlog json", json_time), ("qdlog export-uddf", uddf_time),
                              ("qdlog export-uddf --no-model", plain_time)]:
        print(f"  {name:29} {wall:7.3f}  ({wall / json_time[0]:5.1f})    {cpu:7.3f}  ({cpu / json_time[1]:5.1f})")
    print(f"  UDDF without the model: {size / 1e6:.1f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
