#!/bin/sh
# The installed programs of PREFIX run from an empty working directory with nothing but the
# installed files: qd's help, qdlog's help, and qd on the headless display, which finds its
# language file, tables and pictures in PREFIX/share/nereolog and writes QD.DSK where it runs.
# Then its first start on a terminal (installed_first_run.py).
#   installed_run.sh PREFIX
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$prefix/bin/qd" '?' | grep -q 'EGA mode' || { echo "qd ? prints no help"; exit 1; }
"$prefix/bin/qdlog" --help | grep -q 'qdlog list' || { echo "qdlog --help prints no help"; exit 1; }
"$prefix/bin/qdlog" check "$prefix/share/nereolog/SAMPLE.LOG" | grep -q ' ([1-9][0-9]* with profile)' ||
  { echo "SAMPLE.LOG is not a sound logbook with profiles"; exit 1; }
mkdir "$work/empty" "$work/snapshots"
cd "$work/empty"
NEREOLOG_DISPLAY=headless NEREOLOG_SNAPSHOTS="$work/snapshots" "$prefix/bin/qd" /E </dev/null >"$work/out.txt" 2>&1 || {
  echo "qd ended with $?"; cat "$work/out.txt"; exit 1; }
last=$(ls "$work"/snapshots/text-*.txt | tail -1)
grep -q "File  Dives  Transfer" "$last" || { echo "no menu bar: qd found no language file"; cat "$last"; exit 1; }
[ "$(wc -c <QD.DSK)" -eq 106 ] || { echo "QD.DSK is not in the working directory"; exit 1; }
[ "$(ls | tr '\n' ' ')" = "QD.DSK " ] || { echo "qd left more than QD.DSK: $(ls)"; exit 1; }
echo "ok: the installed qd, qdlog and data files work from an empty directory"
python3 "$here/installed_first_run.py" "$prefix"
