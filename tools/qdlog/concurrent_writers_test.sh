#!/bin/sh
# Two qdlog import-dump runs into one logbook at once, 30 rounds: each waits for the other's
# read-change-write, so the logbook keeps both imports' dives, whether it existed before or is
# made by the first of them.
#   concurrent_writers_test.sh DIVESIM QDLOG
set -u
divesim=$1
qdlog=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# Three dumps of one computer whose clocks tell their dives apart.
for clock in 100000000 200000000 300000000; do
  echo "{\"clock\": $clock, \"dives\": [{\"max_depth\": 20, \"minutes\": 30}, {}, {\"minutes\": 50}]}" >$clock.json
  "$divesim" $clock.json --dump $clock.dmp || fail "the dump of clock $clock"
done
"$qdlog" import-dump 300000000.dmp OLD.LOG --date 2026-10-01 --time 18:00:00 >/dev/null || fail "the first logbook"
round=0
while [ $round -lt 30 ]; do
  round=$((round + 1))
  rm -f DIVES.LOG
  expected=6
  if [ $((round % 2)) -eq 0 ]; then
    cp OLD.LOG DIVES.LOG
    expected=9
  fi
  "$qdlog" import-dump 100000000.dmp DIVES.LOG --date 2026-11-01 --time 18:00:00 >/dev/null 2>err1 &
  first=$!
  "$qdlog" import-dump 200000000.dmp DIVES.LOG --date 2026-11-01 --time 18:00:00 >/dev/null 2>err2 &
  second=$!
  wait $first || fail "round $round: the first import failed: $(cat err1)"
  wait $second || fail "round $round: the second import failed: $(cat err2)"
  "$qdlog" check DIVES.LOG >out 2>&1 || fail "round $round: $(cat out)"
  grep -q "sound logbook, $expected dives" out || fail "round $round: an import's dives were lost: $(cat out)"
done
echo "concurrent writers: 30 rounds, every import kept"
