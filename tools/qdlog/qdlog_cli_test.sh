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
grep -q "sound logbook, 9 dives (5 with profile)" "$work/out" || fail "check summary: $(cat "$work/out")"

"$qdlog" json "$sample" >"$work/book.json" || fail "json"
"$qdlog" import-json "$work/book.json" "$work/BACK.LOG" || fail "import-json"
cmp -s "$sample" "$work/BACK.LOG" || fail "json round trip changed bytes"
grep -q '"Text1": "Les Moines, Côte d'"'"'Azur"' "$work/book.json" || fail "code page 437 text as UTF-8"
# The English sample's texts sit in their fields: a note among the notes, not as a buddy.
grep -q '"Text4": "First dive of the trip' "$work/book.json" || fail "the sample's first note"
grep -q 'Ägypten' "$work/book.json" && fail "a German country in the English sample"
grep -q '"Profile": null' "$work/book.json" || fail "no profile as null"

# A file cut short: damaged, with the byte offset.
head -c 100 "$sample" >"$work/CUT.LOG"
"$qdlog" check "$work/CUT.LOG" 2>"$work/err" && fail "check of a truncated file succeeded"
grep -q "damaged at byte" "$work/err" || fail "truncation reason: $(cat "$work/err")"
# Bytes after the logbook.
cat "$sample" "$sample" >"$work/TWICE.LOG"
"$qdlog" check "$work/TWICE.LOG" 2>/dev/null && fail "check accepted trailing bytes"

# A text with terminal sequences (a window title, a cleared screen) reaches the terminal as the
# symbols qd shows for its control characters, never as Esc or BEL.
sed 's/"Text1": "[^"]*"/"Text1": "\\u001b]0;owned\\u0007\\u001b[2J\\u0009x"/' "$work/book.json" >"$work/esc.json"
"$qdlog" import-json "$work/esc.json" "$work/ESC.LOG" || fail "import of a text with control characters"
"$qdlog" list "$work/ESC.LOG" >"$work/out" || fail "list of a text with control characters"
LC_ALL=C grep -q "$(printf '[\033\007\011]')" "$work/out" && fail "list passed control characters: $(od -c "$work/out" | head)"
grep -q '←\]0;owned•←\[2J○x' "$work/out" || fail "list of control characters: $(head -2 "$work/out")"

# A file that cannot be read exits 1; a usage error (as the manual page says) 2.
"$qdlog" list "$work/missing.LOG" 2>"$work/err"
[ $? -eq 1 ] || fail "list of a missing file did not exit 1"
grep -q "missing.LOG" "$work/err" || fail "missing file message: $(cat "$work/err")"
for usage in "frobnicate" "list" "list $sample --bogus" "profile $sample" "export-csv"; do
  # shellcheck disable=SC2086
  "$qdlog" $usage 2>/dev/null
  [ $? -eq 2 ] || fail "qdlog $usage: not exit 2 for a usage error"
done

# JSON that does not describe a logbook is refused, and nothing is written.
sed 's/"MaxDepth": 2550/"MaxDepth": 99999/' "$work/book.json" >"$work/bad.json"
"$qdlog" import-json "$work/bad.json" "$work/BAD.LOG" 2>"$work/err" && fail "out-of-range value accepted"
grep -q "dive 1: MaxDepth is out of range" "$work/err" || fail "range message: $(cat "$work/err")"
[ ! -e "$work/BAD.LOG" ] || fail "a refused import wrote a file"
# What check calls damaged is not written either: dives out of order, a start time past 23:59.
awk '/"StartTime"/ && !done { sub(/[0-9]+/, "1500"); done = 1 } { print }' "$work/book.json" >"$work/late.json"
"$qdlog" import-json "$work/late.json" "$work/BAD.LOG" 2>"$work/err" && fail "start time 1500 accepted"
grep -q "dive 1 has start time 1500" "$work/err" || fail "start time message: $(cat "$work/err")"
awk '/"Date"/ && !done { sub(/[0-9]+/, "999999"); done = 1 } { print }' "$work/book.json" >"$work/order.json"
"$qdlog" import-json "$work/order.json" "$work/BAD.LOG" 2>"$work/err" && fail "dives out of order accepted"
grep -q "dive 2 is earlier than the dive before it" "$work/err" || fail "order message: $(cat "$work/err")"
[ ! -e "$work/BAD.LOG" ] || fail "a refused import wrote a file"
"$qdlog" import-json "$work/order.json" "$work/BAD.LOG" --allow-damaged || fail "--allow-damaged"
"$qdlog" check "$work/BAD.LOG" 2>/dev/null && fail "check of dives out of order"
rm "$work/BAD.LOG"
# JSON nested far deeper than a logbook: a clear message, no crash.
python3 -c "print('[' * 100000 + ']' * 100000)" >"$work/deep.json"
"$qdlog" import-json "$work/deep.json" "$work/BAD.LOG" 2>"$work/err"
[ $? -eq 1 ] || fail "deeply nested JSON: exit $?"
grep -q "nested more than 64 levels" "$work/err" || fail "nesting message: $(cat "$work/err")"
# A Duplicates byte other than 0 and 1 is kept through json and import-json.
head -c -1 "$sample" >"$work/DUP.LOG" && printf '\007' >>"$work/DUP.LOG"
"$qdlog" json "$work/DUP.LOG" >"$work/dup.json" || fail "json of Duplicates 7"
grep -q '"Duplicates": 7' "$work/dup.json" || fail "Duplicates 7 in the JSON"
"$qdlog" import-json "$work/dup.json" "$work/DUPBACK.LOG" && cmp -s "$work/DUP.LOG" "$work/DUPBACK.LOG" ||
  fail "Duplicates 7 changed through json"
echo '{"Dives": [' >"$work/broken.json"
"$qdlog" import-json "$work/broken.json" "$work/BAD.LOG" 2>/dev/null && fail "broken JSON accepted"

"$qdlog" list "$sample" | head -1 | grep -q "^0001  2026-06-14  10:05     25.5 m   47 min  Blue Hole" ||
  fail "list line: $("$qdlog" list "$sample" | head -1)"
"$qdlog" list --imperial "$sample" | head -1 | grep -q " 84 ft" || fail "imperial list"
echo "qdlog command line: all good"
