#!/usr/bin/env python3
"""Each program's help and its manual page name the same options, both ways.

The help a program prints is the source of its options; its page (the Markdown beside the
program) must show the same synopsis and describe each option, and must describe none that the
program lacks. `--help` (and qd's and qc's `?`) runs without a terminal in an empty folder, prints
and ends with 0 before the program takes the screen or writes a file. Every environment variable
that the programs read by name is described in a page. With the folder of the made pages, their
synopsis as man shows it is the help's too (so the Markdown's emphasis came out as meant).

    options_test.py DIST_DIR SOURCE_DIR [MAN_DIR]
"""
import pathlib
import re
import subprocess
import sys
import tempfile

PAGES = {
    "qd": "qd/qd.1.md",
    "qc": "qc/qc.1.md",
    "qdinst": "install/qdinst.1.md",
    "qdlog": "tools/qdlog/qdlog.1.md",
    "divesim": "tools/divesim/divesim.1.md",
}
HELP_ARGUMENTS = {"qd": ["?", "--help"], "qc": ["?", "--help"], "qdinst": ["?", "--help"]}
# An option line of a help text: the option's form, two blanks or more, what it does.
OPTION_LINE = re.compile(r"^\s*([-/?]\S*(?: \S+)*?)\s{2,}\S")
OPTION_TOKEN = re.compile(r"(?<![\w-])-(?:-[a-z][a-z0-9-]*|[a-zA-Z](?![\w-]))")

failures = []


def fail(message):
    failures.append(message)


def plain(markdown):
    """A Markdown line as the reader sees it: no emphasis, no escapes, no hard line break."""
    text = markdown.rstrip()
    if text.endswith("\\"):
        text = text[:-1]
    text = text.replace("\\*", "\0")
    text = re.sub(r"[*_]", "", text)
    return re.sub(r"\\(.)", r"\1", text.replace("\0", "*")).strip()


def sections(page):
    """{heading: [lines]} of a page's level-one sections."""
    found, current = {}, None
    for line in page.splitlines():
        if line.startswith("# "):
            current = found.setdefault(line[2:].strip(), [])
        elif current is not None:
            current.append(line)
    return found


def definitions(lines):
    """{term: text} of a Markdown definition list (a term line, then ":   text" and its lines)."""
    found, term = {}, None
    for i, line in enumerate(lines):
        if i + 1 < len(lines) and lines[i + 1].startswith(":") and line.strip() and not line.startswith((" ", ":")):
            term = plain(line)
            found[term] = ""
        elif term is not None and (line.startswith((":", " "))):
            found[term] += " " + plain(line.lstrip(": "))
        elif line.strip():
            term = None
    return found


def synopsis(section):
    return {plain(line) for line in section if line.strip()}


def run_help(dist, program, argument, work):
    try:
        result = subprocess.run([str(dist / program), argument], cwd=work, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        fail(f"{program} {argument}: still running after 30 s (it started the program, not its help)")
        return ""
    if result.returncode != 0:
        fail(f"{program} {argument}: exit {result.returncode} (stderr: {result.stderr.strip()[:200]})")
    left = sorted(p.name for p in pathlib.Path(work).iterdir())
    if left:
        fail(f"{program} {argument}: left files in its working directory: {left}")
    return result.stdout


def compare(program, what, from_help, from_page):
    for item in sorted(from_help - from_page):
        fail(f"{program}: {what} '{item}' is in the help but not in the manual page")
    for item in sorted(from_page - from_help):
        fail(f"{program}: {what} '{item}' is in the manual page but not in the help")


def rendered_synopsis(man_page):
    """The SYNOPSIS lines of a made page as man shows them, blanks collapsed."""
    shown = subprocess.run(["man", "-E", "ascii", "-l", str(man_page)], capture_output=True, text=True,
                           env={"LC_ALL": "C", "MANWIDTH": "1000", "MAN_KEEP_FORMATTING": "", "PATH": "/usr/bin:/bin"})
    text = re.sub(r".\x08", "", shown.stdout)  # overstrikes of bold and underline
    lines, inside = set(), False
    for line in text.splitlines():
        if line and not line[0].isspace():
            inside = line.strip() == "SYNOPSIS"
        elif inside and line.strip():
            lines.add(" ".join(line.split()))
    return lines


def usage_lines(program, help_text):
    if program == "qdlog":
        return {"qdlog " + m.group(1) for m in re.finditer(r"^  qdlog (.*)$", help_text, re.M)}
    return {line[len("usage: "):].strip() for line in help_text.splitlines() if line.startswith("usage: ")}


def check_program(program, help_text, page):
    parts = sections(page)
    usage = {line[len("usage: "):].strip() for line in help_text.splitlines() if line.startswith("usage: ")}
    if not usage:
        fail(f"{program}: the help has no usage line")
    compare(program, "synopsis", usage, synopsis(parts.get("SYNOPSIS", [])))

    def is_help(form):
        return "--help" in form

    forms = {m.group(1) for m in map(OPTION_LINE.match, help_text.splitlines()) if m}
    terms = set(definitions(parts.get("OPTIONS", [])))
    compare(program, "option", {f for f in forms if not is_help(f)}, {t for t in terms if not is_help(t)})
    if not any(is_help(t) for t in terms):
        fail(f"{program}: the manual page's OPTIONS do not describe --help")


def check_qdlog(help_text, page):
    parts = sections(page)
    commands = {}
    for line in help_text.splitlines():
        m = re.match(r"^  qdlog (\S+)(.*)$", line)
        if m:
            commands[m.group(1)] = ("qdlog " + m.group(1) + m.group(2)).strip()
    if not commands:
        fail("qdlog: the help lists no command")
    compare("qdlog", "synopsis", set(commands.values()), synopsis(parts.get("SYNOPSIS", [])))
    described = definitions(parts.get("DESCRIPTION", []))
    compare("qdlog", "command", {c for c in commands if c != "--help"}, set(described))
    for name, usage in commands.items():
        for option in sorted(set(OPTION_TOKEN.findall(usage)) - set(OPTION_TOKEN.findall(described.get(name, "")))):
            if name != "--help":
                fail(f"qdlog: the manual page's {name} does not describe {option}")


def check_environment(source, pages):
    """Every NEREOLOG_ variable the programs read by its name is described in a manual page."""
    text = re.sub(r"\\(.)", r"\1", "\n".join(pages))
    for path in sorted(source.rglob("*.cpp")):
        if path.is_relative_to(source / "build") or re.search(r"_(test|bench|fuzz)\.cpp$", path.name):
            continue
        for name in re.findall(r'getenv\("(NEREOLOG_[A-Z0-9_]+)"\)', path.read_text(errors="replace")):
            if name not in text:
                fail(f"{path.relative_to(source)} reads {name}, which no manual page describes")


def main():
    dist, source = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    pages = {}
    for program, page in PAGES.items():
        pages[program] = (source / page).read_text()
        outputs = []
        for argument in HELP_ARGUMENTS.get(program, ["--help"]):
            with tempfile.TemporaryDirectory() as work:
                outputs.append(run_help(dist, program, argument, work))
        help_text = outputs[-1]
        if program == "qdlog":
            check_qdlog(help_text, pages[program])
        else:
            check_program(program, help_text, pages[program])
        if len(sys.argv) > 3:
            made = pathlib.Path(sys.argv[3]) / pathlib.Path(PAGES[program]).stem
            compare(program, "synopsis as man shows it", {" ".join(u.split()) for u in usage_lines(program, help_text)},
                    rendered_synopsis(made))
    check_environment(source, [*pages.values(), (source / "platform/pc/nereolog.conf.5.md").read_text()])
    for message in failures:
        print(message)
    if failures:
        return 1
    print(f"ok: the help and the manual page of {', '.join(PAGES)} name the same options")
    return 0


if __name__ == "__main__":
    sys.exit(main())
