#!/bin/sh
# qdlog import-dump on dumps that divesim writes: a backup comes back once, damaged files are
# refused and leave the logbook as it was.
set -eu
divesim=$1
qdlog=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$divesim" --dump demo.dmp
[ "$(wc -c < demo.dmp)" -eq 2048 ] || fail "dump size"
out=$("$qdlog" import-dump demo.dmp DIVES.LOG --date 2026-12-22 --time 18:00:00)
[ "$out" = "6 new dives, 6 in DIVES.LOG" ] || fail "first import: $out"
out=$("$qdlog" import-dump demo.dmp DIVES.LOG --date 2026-12-22 --time 18:00:00)
[ "$out" = "0 new dives, 6 in DIVES.LOG" ] || fail "second import: $out"
"$qdlog" list DIVES.LOG | grep -q "2026-12-22  14:00" || fail "the newest dive's start: $("$qdlog" list DIVES.LOG)"

"$divesim" --fault markers --dump markers.dmp
out=$("$qdlog" import-dump markers.dmp MARKERS.LOG --date 2026-12-22 --time 18:00:00)
[ "$out" = "6 new dives, 6 in MARKERS.LOG" ] || fail "surplus markers: $out"

cp DIVES.LOG before.log
head -c 2000 demo.dmp > short.dmp
if "$qdlog" import-dump short.dmp DIVES.LOG 2> err.txt; then fail "a short file was taken"; fi
grep -q "not a memory dump" err.txt || fail "short file message: $(cat err.txt)"
cp demo.dmp damaged.dmp
printf '\001' | dd of=damaged.dmp bs=1 seek=700 conv=notrunc 2> /dev/null
if "$qdlog" import-dump damaged.dmp DIVES.LOG 2> err.txt; then fail "a damaged dump was taken"; fi
grep -q "checksum" err.txt || fail "damaged dump message: $(cat err.txt)"
if "$qdlog" import-dump demo.dmp DIVES.LOG --date 2026-13-01 2> err.txt; then fail "a bad date was taken"; fi
cmp -s DIVES.LOG before.log || fail "a refused import changed the logbook"
echo "import-dump: 1 passed, 0 failed"
