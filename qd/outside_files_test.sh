#!/bin/sh
# qd started in a folder whose files are FIFOs or devices where files belong (its settings, its
# language file, the logbook it opens, nereolog.conf): it never waits on one and never reads one
# without end; it names the file and the reason, and ends or goes on without it.
#   outside_files_test.sh QD_PROGRAM DIST_DIR
set -u
qd=$1
dist=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# FILE, how it is planted, the exit code expected, and what stderr must hold.
cases='QD.DSK fifo 2 QD.DSK: a FIFO, not a regular file
QD.DSK zero 2 QD.DSK: a device, not a regular file
QD.E fifo 1 QD.E: a FIFO, not a regular file
nereolog.conf fifo 0 nereolog.conf: cannot be read (a FIFO, not a regular file)
nereolog.conf zero 0 nereolog.conf: cannot be read (a device, not a regular file)
F.LOG fifo 0 '
echo "$cases" | while read -r file how code message; do
  rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run" || exit 1
  for f in "$dist"/*; do
    if [ -f "$f" ] && [ ! -x "$f" ]; then cp "$f" .; fi
  done
  # A settings file that names F.LOG as the logbook to open.
  printf '\005F.LOG' >QD.DSK && head -c 101 /dev/zero >>QD.DSK
  rm -f "$file"
  case $how in
    fifo) mkfifo "$file" ;;
    zero) ln -s /dev/zero "$file" ;;
  esac
  NEREOLOG_DISPLAY=headless timeout 20 "$qd" /E </dev/null >out.txt 2>&1
  rc=$?
  [ $rc -ne 124 ] || fail "$file as a $how: qd waited"
  [ $rc -eq "$code" ] || fail "$file as a $how: exit $rc: $(cat out.txt)"
  [ -z "$message" ] || grep -qF "$message" out.txt || fail "$file as a $how: $(cat out.txt)"
  [ -p "$file" ] || [ -L "$file" ] || fail "$file as a $how was replaced"
done || exit 1
echo "ok"
