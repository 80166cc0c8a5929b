#!/bin/sh
# Two programs saving one logbook at once: 40 pairs of qdlog import-json writing the same file
# at the same moment. Every result is one of the two logbooks, complete; links planted at the
# temporary's names are left as they are and redirect nothing.
#   concurrent_saves_test.sh QDLOG SAMPLE.LOG
set -u
qdlog=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$qdlog" json "$sample" >"$work/small.json" || fail "json"
# Two logbooks of 3000 dives each, so that the two saves take as long and overlap.
python3 - "$work/small.json" "$work" <<'PY' || fail "making the logbooks"
import copy, json, sys
book = json.load(open(sys.argv[1]))
first = book["Dives"][0]
for name, step in (("a", 1), ("b", 2)):
    dives = []
    for i in range(3000):
        d = copy.deepcopy(first)
        d["Date"] = first["Date"] + i * step
        d["DateISO"] = None
        d["DiveNumber"] = i + 1
        dives.append(d)
    book.update(Count=len(dives), Limit=len(dives), Dives=dives)
    json.dump(book, open(sys.argv[2] + "/" + name + ".json", "w"))
PY
"$qdlog" import-json "$work/a.json" "$work/A.LOG" || fail "import of the first logbook"
"$qdlog" import-json "$work/b.json" "$work/B.LOG" || fail "import of the second logbook"

echo "keep" >"$work/victim"
ln -s "$work/victim" "$work/DIVES.LOG.\$\$\$"
ln -s "$work/victim" "$work/QD.DSK.\$\$\$"
round=0
while [ $round -lt 40 ]; do
  round=$((round + 1))
  "$qdlog" import-json "$work/a.json" "$work/DIVES.LOG" 2>"$work/err1" &
  first=$!
  "$qdlog" import-json "$work/b.json" "$work/DIVES.LOG" 2>"$work/err2" &
  second=$!
  wait $first || fail "round $round: the first save failed: $(cat "$work/err1")"
  wait $second || fail "round $round: the second save failed: $(cat "$work/err2")"
  "$qdlog" check "$work/DIVES.LOG" >/dev/null 2>"$work/err" || fail "round $round: $(cat "$work/err")"
  cmp -s "$work/DIVES.LOG" "$work/A.LOG" || cmp -s "$work/DIVES.LOG" "$work/B.LOG" ||
    fail "round $round: the logbook is neither of the two saved"
done
[ "$(cat "$work/victim")" = "keep" ] || fail "a planted link redirected a write"
[ -L "$work/DIVES.LOG.\$\$\$" ] && [ -L "$work/QD.DSK.\$\$\$" ] || fail "a planted link was removed"
left=$(ls -A "$work" | grep -v -e '^small.json$' -e '^a.json$' -e '^b.json$' -e '^A.LOG$' -e '^B.LOG$' \
  -e '^DIVES.LOG$' -e '^victim$' -e '^err' -e '\$\$\$$' || true)
[ -z "$left" ] || fail "files left beside the logbook: $left"
[ "$(ls -A "$work" | grep -c '\$\$\$$')" -eq 2 ] || fail "temporaries left: $(ls -A "$work" | grep '\$\$\$$')"
echo "concurrent saves: 40 pairs, every result complete"
