#!/bin/sh
# qd started as a user would, in a working directory prepared from the distribution, on the
# headless display with snapshots: the splash appears as graphics frames, then the logbook
# window in text mode; with no more input the program ends normally and writes QD.DSK.
#   headless_start_test.sh QD_PROGRAM DIST_DIR
set -eu
qd=$1
dist=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$dist"/*; do
  if [ -f "$f" ] && [ ! -x "$f" ]; then cp "$f" "$work/"; fi
done
mkdir "$work/snapshots"
cd "$work"
NEREOLOG_DISPLAY=headless NEREOLOG_SNAPSHOTS="$work/snapshots" "$qd" >out.txt 2>&1 || {
  echo "qd ended with $?"; cat out.txt; exit 1; }
frames=$(ls snapshots | grep -c '^gfx-.*\.png$' || true)
[ "$frames" -ge 10 ] || { echo "only $frames graphics frames of the splash"; exit 1; }
last=$(ls snapshots/text-*.txt | tail -1)
grep -q "File  Dives  Transfer" "$last" || { echo "no menu bar in $last"; cat "$last"; exit 1; }
grep -q "NONAME.LOG" "$last" || { echo "no logbook name in $last"; exit 1; }
[ "$(wc -c <QD.DSK)" -eq 106 ] || { echo "QD.DSK is not 106 bytes"; exit 1; }
echo "ok: $frames splash frames, the logbook window, QD.DSK"
