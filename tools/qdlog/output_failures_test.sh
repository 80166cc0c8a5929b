#!/bin/sh
# When the output fails or is the input: a full standard output is an error with its reason, a
# closed one takes nothing from the files the program opens, and no output replaces the file it
# is made from (by its name or through a link).
#   output_failures_test.sh DIST   (the folder of the built programs and their data files)
set -u
dist=$1
qdlog=$dist/qdlog
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
cp "$dist/SAMPLE.LOG" A.LOG
cp "$dist/QD.E" "$dist"/Qd*.TAB .

# Every command that writes to standard output, and the programs' help.
while read -r program args; do
  [ -x "$dist/$program" ] || continue
  # shellcheck disable=SC2086
  "$dist/$program" $args >/dev/full 2>err
  rc=$?
  [ $rc -eq 1 ] || fail "$program $args >/dev/full: exit $rc"
  grep -q "standard output.*No space left on device" err || fail "$program $args >/dev/full: $(cat err)"
done <<'TABLE'
qdlog --help
qdlog list --help
qdlog list A.LOG
qdlog check A.LOG
qdlog json A.LOG
qdlog profile A.LOG 5 --csv
qdlog profile A.LOG 7 --model
qdlog plan --table
qdlog plan --depth 30 --time 20 --csv
qdlog ports
qdlog export-csv A.LOG --samples
qdlog export-uddf A.LOG -o -
qdlog print A.LOG --list --type hp-laser -o -
qd ?
qc --help
qdinst --help
divesim --help
TABLE

# Closed standard descriptors: the language file, opened first, would take descriptor 1.
"$qdlog" print A.LOG --list --type pdf -o - >&- || fail "print to a closed standard output: exit $?"
"$qdlog" print A.LOG --dive 5 --type hp-laser -o - <&- >&- 2>&- || fail "print with 0-2 closed: exit $?"
cmp -s QD.E "$dist/QD.E" || fail "a printout to a closed standard output went into QD.E"
"$qdlog" export-csv A.LOG 2>&- >OUT.csv || fail "export with standard error closed"
[ -s OUT.csv ] || fail "export with standard error closed wrote nothing"

# An output that is the input.
ln -s A.LOG LINK.LOG
ln A.LOG HARD.LOG
while read -r args; do
  # shellcheck disable=SC2086
  "$qdlog" $args 2>err >/dev/null
  rc=$?
  [ $rc -eq 1 ] || fail "qdlog $args: exit $rc"
  grep -q "the input" err || fail "qdlog $args: $(cat err)"
  cmp -s A.LOG "$dist/SAMPLE.LOG" || fail "qdlog $args changed the logbook"
done <<'TABLE'
export-uddf A.LOG -o A.LOG
export-csv A.LOG --samples -o ./A.LOG
print A.LOG --list --type hp-laser -o A.LOG
print A.LOG --statistics --type pdf -o HARD.LOG
profile A.LOG 5 --png A.LOG
import-json A.LOG A.LOG
import-dump A.LOG LINK.LOG
export-csv A.LOG -o LINK.LOG
export-uddf A.LOG -o HARD.LOG
TABLE
[ -L LINK.LOG ] || fail "the link was replaced"

# An output file that cannot be written: the file's name and the reason, once, in qdlog's words.
while read -r args; do
  # shellcheck disable=SC2086
  "$qdlog" $args -o /dev/full 2>err >/dev/null
  rc=$?
  [ $rc -eq 1 ] || fail "qdlog $args -o /dev/full: exit $rc"
  [ "$(grep -v "no start time" err)" = "qdlog: /dev/full: No space left on device" ] ||
    fail "qdlog $args -o /dev/full: $(cat err)"
done <<'TABLE'
export-uddf A.LOG
export-csv A.LOG --samples
TABLE
echo "output failures: all refused or reported"
