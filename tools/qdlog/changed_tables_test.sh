#!/bin/sh
# Every command that runs the decompression model says on standard error when the table files it
# found are not the ones qdlog ships (here QdREAL.TAB with its exponents lowered by 2, which turns
# a 30 m dive of 25 minutes with a 3 m stop into one with no stop), and is silent on the shipped.
#   changed_tables_test.sh DIST
set -u
dist=$1
qdlog=$dist/qdlog
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || exit 1
cp "$dist/SAMPLE.LOG" "$dist"/Qd*.TAB .
commands='plan --depth 30 --time 25
plan --table
profile SAMPLE.LOG 5 --model
export-uddf SAMPLE.LOG -o out.uddf
export-csv SAMPLE.LOG --samples --model -o out.csv'
warning="QdREAL.TAB is not the table file that qdlog ships: the model's values are not the dive computer's"
check() {  # check WANTED: each command's standard error holds the warning, or not
  echo "$commands" | while read -r line; do
    # shellcheck disable=SC2086
    "$qdlog" $line >out 2>err || fail "qdlog $line: exit $? ($(cat err))"
    if [ "$1" = yes ]; then grep -qF "$warning" err || fail "qdlog $line: no warning: $(cat err)"
    elif grep -q "warning" err; then fail "qdlog $line on the shipped tables: $(cat err)"; fi
  done || exit 1
}
check no
python3 - <<'PY'
tables = bytearray(open("QdREAL.TAB", "rb").read())
for at in range(0, len(tables), 6):  # each 6-byte real's first byte is its exponent
    tables[at] = max(tables[at] - 2, 1) if tables[at] else 0
open("QdREAL.TAB", "wb").write(tables)
PY
check yes
"$qdlog" plan --depth 30 --time 25 2>/dev/null | grep -q "no stop" || fail "the lowered tables changed no plan"
echo "ok"
