#!/bin/sh
# qdlog as a script sees it: exit codes, messages, and the JSON round trip byte for byte.
set -u
qdlog=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$qdlog" --help >/dev/null || fail "--help"
"$qdlog" check "$sample" >"$work/out" || fail "check of a sound file"
grep -q "sound logbook, 4 dives" "$work/out" || fail "check summary: $(cat "$work/out")"

"$qdlog" json "$sample" >"$work/book.json" || fail "json"
"$qdlog" import-json "$work/book.json" "$work/BACK.LOG" || fail "import-json"
cmp -s "$sample" "$work/BACK.LOG" || fail "json round trip changed bytes"
grep -q '"Text3": "Ägypten"' "$work/book.json" || fail "code page 437 text as UTF-8"
grep -q '"Profile": null' "$work/book.json" || fail "no profile as null"

# A file cut short: damaged, with the byte offset.
head -c 100 "$sample" >"$work/CUT.LOG"
"$qdlog" check "$work/CUT.LOG" 2>"$work/err" && fail "check of a truncated file succeeded"
grep -q "damaged at byte" "$work/err" || fail "truncation reason: $(cat "$work/err")"
# Bytes after the logbook.
cat "$sample" "$sample" >"$work/TWICE.LOG"
"$qdlog" check "$work/TWICE.LOG" 2>/dev/null && fail "check accepted trailing bytes"

"$qdlog" list "$work/missing.LOG" 2>"$work/err" && fail "list of a missing file succeeded"
grep -q "missing.LOG" "$work/err" || fail "missing file message: $(cat "$work/err")"
"$qdlog" frobnicate 2>/dev/null && fail "unknown command succeeded"
"$qdlog" list 2>/dev/null && fail "list without file succeeded"

# JSON that does not describe a logbook is refused, and nothing is written.
sed 's/"MaxDepth": 2550/"MaxDepth": 99999/' "$work/book.json" >"$work/bad.json"
"$qdlog" import-json "$work/bad.json" "$work/BAD.LOG" 2>"$work/err" && fail "out-of-range value accepted"
grep -q "dive 1: MaxDepth is out of range" "$work/err" || fail "range message: $(cat "$work/err")"
[ ! -e "$work/BAD.LOG" ] || fail "a refused import wrote a file"
echo '{"Dives": [' >"$work/broken.json"
"$qdlog" import-json "$work/broken.json" "$work/BAD.LOG" 2>/dev/null && fail "broken JSON accepted"

"$qdlog" list "$sample" | head -1 | grep -q "^0001  2026-06-14  10:05     25.5 m   47 min  Blue Hole" ||
  fail "list line: $("$qdlog" list "$sample" | head -1)"
"$qdlog" list --imperial "$sample" | head -1 | grep -q " 84 ft" || fail "imperial list"
echo "qdlog command line: all good"
