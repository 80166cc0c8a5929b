#!/usr/bin/env python3
"""qdlog's exports as another program sees them.

  export_cli_test.py schema QDLOG DIVESIM SAMPLE.LOG PROFILE_DIVES.json SCHEMA.xsd
      every UDDF export (the sample logbook, divesim's demo dives, dives with profiles, and dives
      with every kind of bad value) validates against the UDDF schema; exit 77 (skipped) when the
      schema is not there.
  export_cli_test.py values QDLOG DIVESIM SAMPLE.LOG PROFILE_DIVES.json
      the UDDF read back and the CSV parsed give the values of 'qdlog json' and of
      'qdlog profile --model --csv'; bad input is named on stderr; failures leave no file.
"""
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

NS = {"u": "http://www.streit.cc/uddf/3.2/"}
NOVALUE = 32767
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*args, ok=True, cwd=None):
    # Bytes decoded by hand, so that the CSV's CRLF line ends reach the csv module as they are.
    p = subprocess.run(list(args), capture_output=True, cwd=cwd)
    p.stdout, p.stderr = p.stdout.decode("utf-8"), p.stderr.decode("utf-8")
    if ok and p.returncode != 0:
        raise SystemExit(f"FAIL: {' '.join(args)} exited {p.returncode}: {p.stderr}")
    return p


def cp437(data):
    return bytes(data).decode("cp437")


def edge_dives(profile_dives):
    """Dives with every kind of value an export has to survive."""
    base = profile_dives["Dives"][0]
    nitrox = profile_dives["Dives"][1]
    every = cp437(range(1, 256))  # 255 bytes: every code page 437 character but 0
    header = base["Profile"][:44]  # the 22 bytes of a non-nitrox header

    def dive(number, **fields):
        d = dict(base)
        d.update(DiveNumber=number, LogTime=0, Date=base["Date"] + number)
        d.update(fields)
        d.pop("DateISO", None)
        return d

    dives = [
        dive(NOVALUE, StartTime=NOVALUE, MaxDepth=NOVALUE, DiveTime=NOVALUE, WaterTemp=NOVALUE,
             TankVolume=NOVALUE, PressureDrop=NOVALUE, SurfaceInterval=NOVALUE, Value2=NOVALUE, Profile=None),
        dive(2, MaxDepth=NOVALUE, DiveTime=NOVALUE, StartTime=2000),
        dive(3, Text1=every, Text2=every[::-1], Text3=every, Text4=every, ActivityText=every, Activities=4095,
             DiveType=0x2AA, ComputerFlags=0x39),
        dive(4, Profile="0a00" + "00" * 8),                       # shorter than its header
        dive(5, Profile=header + "0a0b0c0d0e0f00" * 240),          # more readings than the array holds
        dive(6, Profile="ff" * 200),                               # bytes that are no profile at all
        dive(7, Text2="Anna Berg, Carl & Dora", SurfaceInterval=-5, LogTime=123456),
        dive(11, WaterTemp=-30000, MaxDepth=-500, PressureDrop=-1, AltitudeClass=9, Choice2=4, Choice3=9),
        dive(12, Choice2=5, MaxDepth=16001, LogTime=654321),

        dict(nitrox, DiveNumber=8, Date=base["Date"] + 8,
             Profile=nitrox["Profile"][:46] + "46" + nitrox["Profile"][48:]),  # EAN32 (mix index 6)
    ]
    invalid_dates = [dive(9, Date=-1), dive(10, Date=3000000)]
    # ComputerId 0: the logbook knows no computer for its downloaded dive to name.
    return dict(profile_dives, ComputerId=0, Count=len(dives) + 2, Limit=100, Dives=invalid_dates + dives)


def make_logbooks(qdlog, divesim, sample, profile_json, work):
    books = {"SAMPLE.LOG": sample}
    run(divesim, "--dump", os.path.join(work, "demo.dmp"))
    books["DEMO.LOG"] = os.path.join(work, "DEMO.LOG")
    run(qdlog, "import-dump", os.path.join(work, "demo.dmp"), books["DEMO.LOG"], "--date", "2026-12-22",
        "--time", "18:00:00")
    books["P.LOG"] = os.path.join(work, "P.LOG")
    run(qdlog, "import-json", profile_json, books["P.LOG"])
    with open(profile_json) as f:
        edge = edge_dives(json.load(f))
    edge_json = os.path.join(work, "edge.json")
    with open(edge_json, "w") as f:
        json.dump(edge, f)
    books["EDGE.LOG"] = os.path.join(work, "EDGE.LOG")
    run(qdlog, "import-json", edge_json, books["EDGE.LOG"], "--allow-damaged")
    return books


def schema_test(qdlog, books, schema, work):
    if not os.path.exists(schema):
        print(f"SKIPPED: the UDDF schema {schema} is not there")
        return 77
    for name, path in books.items():
        for extra in ([], ["--no-model"]):
            out = os.path.join(work, name + ".uddf")
            run(qdlog, "export-uddf", path, "-o", out, *extra)
            p = run("xmllint", "--noout", "--schema", schema, out, ok=False)
            check(p.returncode == 0, f"{name} {extra}: {p.stderr.strip()}")
    # A selection by dive number.
    out = os.path.join(work, "two.uddf")
    run(qdlog, "export-uddf", books["P.LOG"], "2", "-o", out)
    check(run("xmllint", "--noout", "--schema", schema, out, ok=False).returncode == 0, "selection validates")
    return 0


def text(element, path):
    found = element.find(path, NS)
    return None if found is None else found.text


def profile_rows(qdlog, book, number):
    p = run(qdlog, "profile", book, str(number), "--model", "--csv", ok=False)
    return list(csv.DictReader(io.StringIO(p.stdout))) if p.returncode == 0 else []


def past_range(row):
    """The model's state with no stop it can name: level 10, stop and ascent times 99."""
    return int(row["decoLevel"]) == 10 and int(row["stopTime"]) >= 99 and int(row["ascentTime"]) >= 99


def held_cns(rows):
    """The oxygen dose as the exports write it: the last value before the computer's counter
    started again (the value fell) is held from there."""
    out, held = [], None
    for k, r in enumerate(rows):
        value = int(r["cnsPercent"])
        if held is None and k > 0 and value < out[-1]:
            held = out[-1]
        out.append(value if held is None else held)
    return out


def compare_uddf(qdlog, name, book, uddf_path):
    with open(uddf_path, encoding="utf-8") as f:
        root = ET.parse(f).getroot()
    logbook = json.loads(run(qdlog, "json", book).stdout)
    dives = root.findall(".//u:dive", NS)
    check(len(dives) == len(logbook["Dives"]), f"{name}: {len(dives)} dives of {len(logbook['Dives'])}")
    for dive, d in zip(dives, logbook["Dives"]):
        label = f"{name} dive {d['DiveNumber']}"
        when = text(dive, "u:informationbeforedive/u:datetime")
        if d["DateISO"]:
            check(when.startswith(d["DateISO"] + "T"), f"{label}: date {when} for {d['DateISO']}")
        if d["StartTime"] <= 1439:
            check(when[11:16] == f"{d['StartTime'] // 60:02d}:{d['StartTime'] % 60:02d}", f"{label}: time {when}")
        else:
            check(when.endswith("T00:00:00"), f"{label}: no start time gives midnight, not {when}")
        after = "u:informationafterdive/"
        # Values that cannot be physical are left out (the edge logbook's dives 11 and 12).
        if d["MaxDepth"] != NOVALUE and d["MaxDepth"] >= 0 and not (d["LogTime"] and d["MaxDepth"] > 16000):
            check(abs(float(text(dive, after + "u:greatestdepth")) - d["MaxDepth"] / 100) < 1e-9, f"{label}: depth")
        if d["DiveTime"] != NOVALUE:
            check(int(text(dive, after + "u:diveduration")) == d["DiveTime"] * 60, f"{label}: duration")
        if d["WaterTemp"] <= -27315:
            check(text(dive, after + "u:lowesttemperature") is None, f"{label}: temperature below 0 K")
        elif d["WaterTemp"] != NOVALUE:
            kelvin = float(text(dive, after + "u:lowesttemperature"))
            check(abs(kelvin - (d["WaterTemp"] / 100 + 273.15)) < 0.006, f"{label}: temperature {kelvin}")
        if d["DiveNumber"] not in (NOVALUE, 0):
            check(text(dive, "u:informationbeforedive/u:divenumber") == str(d["DiveNumber"]), f"{label}: number")
        waypoints = dive.findall("u:samples/u:waypoint", NS)
        # A block shorter than its header (22 or 24 bytes) holds no readings.
        rows = profile_rows(qdlog, book, d["DiveNumber"]) if d["Profile"] and len(d["Profile"]) >= 48 else []
        check(len(waypoints) == len(rows), f"{label}: {len(waypoints)} waypoints for {len(rows)} samples")
        for k, (w, r, cns) in enumerate(zip(waypoints, rows, held_cns(rows))):
            depth = (int(r["pressureWord"]) >> 6) / 64 * 10
            check(abs(float(text(w, "u:depth")) - depth) < 1e-9, f"{label} sample {k}: depth")
            check(int(text(w, "u:divetime")) == 20 * k, f"{label} sample {k}: divetime")
            check(abs(float(text(w, "u:cns")) - cns / 100) < 1e-9, f"{label} sample {k}: cns")
            stop = w.find("u:decostop", NS)
            if past_range(r):
                alarms = [a.text for a in w.findall("u:alarm", NS)]
                check(stop is None and alarms.count("deco") == 1, f"{label} sample {k}: past range, {alarms}")
                check(text(w, "u:nodecotime") == "0", f"{label} sample {k}: no no-stop time past range")
            elif int(r["decoLevel"]) > 0:
                check(stop is not None and stop.get("kind") == "mandatory" and
                      int(stop.get("duration")) == 60 * int(r["stopTime"]), f"{label} sample {k}: decostop")
                check(text(w, "u:nodecotime") == "0", f"{label} sample {k}: no no-stop time in deco")
            else:
                check(stop is None, f"{label} sample {k}: a stop without obligation")
                check(int(text(w, "u:nodecotime")) == 60 * int(r["noStopTime"]), f"{label} sample {k}: nodecotime")
    return root


def values_test(qdlog, books, work):
    for name, book in books.items():
        out = os.path.join(work, name + ".uddf")
        run(qdlog, "export-uddf", book, "-o", out)
        compare_uddf(qdlog, name, book, out)

    # Bad input: a valid document, and stderr says which dive lost what.
    edge = run(qdlog, "export-uddf", books["EDGE.LOG"], "-o", os.path.join(work, "edge.uddf"))
    for expected in ["dive 9: date -1 is not valid", "dive 10: date 3000000 is not valid",
                     "unnumbered dive", "no start time recorded", "start time 2000 min",
                     "no maximum depth recorded, the profile's deepest", "no maximum depth recorded and no profile",
                     "place: 29 control character(s) dropped", "dive 4 (", "shorter than its 22-byte header",
                     "dive 5 (", "the first 700 are exported", "surface interval -5 min",
                     "readings are cleared memory (0xFFFF, 160 m)",
                     "dive 11 (", "water temperature -300.00 °C is not above absolute zero, left out",
                     "maximum depth -5.00 m cannot be negative, the profile's deepest reading is written",
                     "pressure used -0.01 bar cannot be negative", "altitude class 9 is not one of its list's",
                     "current 9 is not one of its list's", "dive 12 (",
                     "maximum depth 160.01 m is deeper than the computer measures (160 m)",
                     "the oxygen dose passes 255 %"]:
        check(expected in edge.stderr, f"edge losses name '{expected}': {edge.stderr}")
    with open(os.path.join(work, "edge.uddf"), encoding="utf-8") as f:
        root = ET.parse(f).getroot()
    places = [text(s, "u:name") for s in root.findall(".//u:site", NS)]
    kept = cp437(b for b in range(1, 256) if b >= 32 and b != 127 or b in (9, 10, 13)).strip(" \t\r\n")
    check(kept in places, "a 255-byte place keeps every character XML can carry")
    buddies = [(text(b, ".//u:firstname"), text(b, ".//u:lastname")) for b in root.findall(".//u:buddy", NS)]
    check(("Anna", "Berg") in buddies and ("Carl", None) in buddies and ("Dora", None) in buddies,
          f"buddies from 'Anna Berg, Carl & Dora': {buddies}")
    suits = {s.get("id"): (text(s, "u:name"), text(s, "u:suittype")) for s in root.findall(".//u:suit", NS)}
    check(suits == {"suit_4": ("Semi-dry suit", "wet-suit"), "suit_5": ("Dry suit", "dry-suit")},
          f"suits by the names of the language file: {suits}")
    mixes = {text(m, "u:name"): float(text(m, "u:o2")) for m in root.findall(".//u:mix", NS)}
    check(mixes.get("EAN32") == 0.32 and mixes.get("Air") == 0.21, f"gas mixes: {mixes}")

    csv_test(qdlog, books, work)
    failure_test(qdlog, books, work)


def csv_test(qdlog, books, work):
    book = books["P.LOG"]
    logbook = json.loads(run(qdlog, "json", book).stdout)
    rows = list(csv.DictReader(io.StringIO(run(qdlog, "export-csv", book).stdout, newline="")))
    check(len(rows) == len(logbook["Dives"]), "a CSV row per dive")
    for row, d in zip(rows, logbook["Dives"]):
        check(row["dive_number"] == str(d["DiveNumber"]), "CSV dive number")
        check(row["date"] == d["DateISO"], "CSV date")
        check(float(row["max_depth_m"]) == d["MaxDepth"] / 100, "CSV depth")
        check(int(row["dive_time_min"]) == d["DiveTime"], "CSV dive time")
        check(float(row["water_temp_c"]) == d["WaterTemp"] / 100, "CSV temperature")
    feet = list(csv.DictReader(io.StringIO(run(qdlog, "export-csv", book, "--imperial").stdout, newline="")))
    check("max_depth_ft" in feet[0] and "water_temp_f" in feet[0], f"imperial header: {list(feet[0])}")
    check(abs(float(feet[0]["max_depth_ft"]) - logbook["Dives"][0]["MaxDepth"] * 3.3 / 100) < 0.051, "feet")

    samples = list(csv.DictReader(io.StringIO(
        run(qdlog, "export-csv", book, "--samples", "--model").stdout, newline="")))
    for d in logbook["Dives"]:
        mine = [s for s in samples if s["dive_number"] == str(d["DiveNumber"])]
        profile = profile_rows(qdlog, book, d["DiveNumber"])
        check(len(mine) == len(profile), f"CSV samples of dive {d['DiveNumber']}")
        for s, r in zip(mine, profile):
            check(float(s["depth_m"]) == (int(r["pressureWord"]) >> 6) / 64 * 10, "CSV sample depth")
            check(s["deco_level"] == r["decoLevel"] and s["cns_percent"] == r["cnsPercent"] and
                  s["saturation8_percent"] == r["sat8"], "CSV model values")

    # Every code page 437 text and its quotes come back through the csv module.
    edge = run(qdlog, "export-csv", books["EDGE.LOG"])
    rows = {r["dive_number"]: r for r in csv.DictReader(io.StringIO(edge.stdout, newline=""))}
    every = cp437(b for b in range(1, 256) if b >= 32 and b != 127 or b in (9, 10, 13))
    check(rows["3"]["place"] == every, "CSV keeps the printable characters, quotes and line breaks of a text")
    check(rows["9"]["date"] == "" and "dive 9: date -1 is not valid, left empty" in edge.stderr, "CSV invalid date")
    check(rows[""]["max_depth_m"] == "" and rows[""]["start_time"] == "", "NoValue fields are empty cells")
    check(edge.stdout.split("\n", 1)[0].endswith("\r"), "CRLF line ends")
    check(rows["11"]["suit"] == "Semi-dry suit" and rows["11"]["water_temp_c"] == "", f"CSV row 11: {rows['11']}")

    # The form of European spreadsheets: a byte order mark, semicolons, decimal commas.
    excel = run(qdlog, "export-csv", book, "--excel")
    check(excel.stdout.startswith("\ufeffdive_number;date;"), f"--excel header: {excel.stdout[:40]!r}")
    rows = list(csv.DictReader(io.StringIO(excel.stdout[1:], newline=""), delimiter=";"))
    check(rows[0]["max_depth_m"] == f"{logbook['Dives'][0]['MaxDepth'] / 100:.2f}".replace(".", ","),
          f"--excel decimal comma: {rows[0]['max_depth_m']}")


def failure_test(qdlog, books, work):
    p = run(qdlog, "export-uddf", os.path.join(work, "missing.LOG"), "-o", os.path.join(work, "m.uddf"), ok=False)
    check(p.returncode == 1 and "missing.LOG" in p.stderr, f"a logbook that does not load: {p.stderr}")
    check(not os.path.exists(os.path.join(work, "m.uddf")), "no file for a logbook that does not load")
    p = run(qdlog, "export-uddf", books["P.LOG"], "-o", os.path.join(work, "no", "such", "dir.uddf"), ok=False)
    check(p.returncode == 1 and "dir.uddf" in p.stderr, f"an output that cannot be created: {p.stderr}")
    p = run(qdlog, "export-csv", books["P.LOG"], "9", ok=False)
    check(p.returncode == 1 and "no dive number 9" in p.stderr, "an unknown dive number")
    check(run(qdlog, "export-uddf", books["P.LOG"], "--frobnicate", ok=False).returncode == 2, "usage error")

    # Without the model's tables the export fails and the file already there stays as it was.
    bare = os.path.join(work, "bare")
    os.mkdir(bare)
    shutil.copy(qdlog, os.path.join(bare, "qdlog"))
    target = os.path.join(work, "kept.uddf")
    with open(target, "w") as f:
        f.write("old")
    p = run(os.path.join(bare, "qdlog"), "export-uddf", books["P.LOG"], "-o", target, ok=False, cwd=bare)
    check(p.returncode == 1 and "QdREAL.TAB" in p.stderr, f"missing tables: {p.stderr}")
    with open(target) as f:
        check(f.read() == "old", "a failed export leaves the old file")
    check([n for n in os.listdir(work) if n.startswith("kept.uddf")] == ["kept.uddf"], "no half file beside it")


def main():
    mode, qdlog, divesim, sample, profile_json = sys.argv[1:6]
    with tempfile.TemporaryDirectory() as work:
        books = make_logbooks(qdlog, divesim, sample, profile_json, work)
        if mode == "schema":
            if schema_test(qdlog, books, sys.argv[6], work) == 77:
                return 77
        else:
            values_test(qdlog, books, work)
    print(f"{'1 passed, 0 failed' if not failures else f'0 passed, 1 failed ({len(failures)} checks)'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
