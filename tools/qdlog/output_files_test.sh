#!/bin/sh
# An output file that cannot be written whole, past the file-size limit and on a full disk (a
# 200 KB file system, when the test may mount one): each command ends with 1 and the reason, the
# file that was there keeps every byte, and nothing partial is left beside it.
#   output_files_test.sh DIST   (the folder of the built programs and their data files)
set -u
dist=$(cd "$1" && pwd)
qdlog=$dist/qdlog
work=$(mktemp -d)
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The output file, then the command that writes it.
TABLE='old.prn print A.LOG --list --type hp-laser -o old.prn
old.pdf print A.LOG --list --type pdf -o old.pdf
dive.pdf print A.LOG --dive 5 --type pdf --paper letter -o dive.pdf
old.uddf export-uddf A.LOG -o old.uddf
old.csv export-csv A.LOG --samples -o old.csv
old.png profile A.LOG 5 --png old.png'

# Puts the old files of the table into folder $1.
old_files() {
  echo "$TABLE" | while read -r out args; do printf 'old %s\n' "$out" >"$1/$out"; done
}

# Runs every command of the table in folder $1 with the limits set by $2, and checks the outputs.
try_outputs() {
  folder=$1 limit=$2 reason=$3
  echo "$TABLE" | while read -r out args; do
    # shellcheck disable=SC2086
    (cd "$folder" && eval "$limit" && "$qdlog" $args) >/dev/null 2>"$work/err"
    rc=$?
    [ $rc -eq 1 ] || fail "$limit; qdlog $args: exit $rc"
    grep -q "$out.*$reason" "$work/err" || fail "$limit; qdlog $args: $(cat "$work/err")"
    [ "$(cat "$folder/$out")" = "old $out" ] || fail "$limit; qdlog $args: the old file was changed"
    leftover=$(ls "$folder" | grep -c '\$\$\$$')
    [ "$leftover" -eq 0 ] || fail "$limit; qdlog $args: a temporary was left: $(ls "$folder")"
  done || exit 1
}

mkdir "$work/files"
cp "$dist/SAMPLE.LOG" "$work/files/A.LOG"
cp "$dist/QD.E" "$dist"/Qd*.TAB "$work/files/"
old_files "$work/files"
# The limit is in blocks of 512 bytes: less than any of the outputs.
try_outputs "$work/files" "ulimit -f 1" "File too large"

# A full disk. Root may mount a small file system of its own; others skip this part.
mkdir "$work/disk"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=200k tmpfs "$work/disk" 2>/dev/null; then
  mounted=$work/disk
  cp "$work/files/A.LOG" "$work/files/QD.E" "$work/files"/Qd*.TAB "$work/disk/"
  old_files "$work/disk"
  # Whatever room is left goes to a filler.
  dd if=/dev/zero of="$work/disk/filler" bs=1024 2>/dev/null
  try_outputs "$work/disk" "true" "No space left on device"
  echo "output files: whole or refused, past the size limit and on a full disk"
else
  echo "output files: whole or refused past the size limit (no small file system to fill: not root)"
fi
