#!/bin/sh
# Every reader of a logbook, a dump or a JSON text, handed what is not a regular file: each ends
# at once with exit 1, naming the file and the reason; nothing waits on a FIFO, reads /dev/zero
# until memory runs out, or aborts.
#   outside_files_test.sh QDLOG SAMPLE.LOG
set -u
qdlog=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || exit 1
mkdir dir.LOG
mkfifo fifo.LOG
ln -s /dev/zero zero.LOG

# A reader's command line, with IN standing for the file handed to it.
commands='list IN
json IN
check IN
profile IN 1
export-uddf IN -o out.uddf
export-csv IN -o out.csv
print IN --list --type pdf -o out.pdf
import-dump IN OUT.LOG --yes
import-json IN OUT.LOG
import-dump dump.bin IN --yes'
printf '%2048s' '' >dump.bin
for input in dir.LOG fifo.LOG zero.LOG; do
  case $input in
    dir.LOG) reason="Is a directory" ;;
    fifo.LOG) reason="a FIFO, not a regular file" ;;
    zero.LOG) reason="a device, not a regular file" ;;
  esac
  echo "$commands" | while read -r line; do
    # shellcheck disable=SC2086
    set -- $(echo "$line" | sed "s|IN|$input|")
    timeout 20 "$qdlog" "$@" >out 2>err
    rc=$?
    [ $rc -eq 124 ] && fail "qdlog $* waited for input"
    [ $rc -eq 1 ] || fail "qdlog $*: exit $rc ($(cat err))"
    grep -qF "$input: $reason" err || fail "qdlog $*: message $(cat err)"
    [ ! -e OUT.LOG ] || fail "qdlog $* wrote a logbook"
  done || exit 1
done
[ -d dir.LOG ] && [ -p fifo.LOG ] && [ -L zero.LOG ] || fail "an input was replaced"
echo "ok"
