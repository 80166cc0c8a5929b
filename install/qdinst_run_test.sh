#!/bin/sh
# qdinst itself, started from a distribution directory of its own with keys on its input: it
# takes the files from beside itself, leaves itself out, writes both settings files and ends
# with 0; Esc ends it with the abort message and no settings file.
#   qdinst_run_test.sh QDINST_PROGRAM
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dist/PROT"
cp "$1" "$work/dist/qdinst"
echo "texts" >"$work/dist/QD.E"
echo "common" >"$work/dist/qd"
echo "protected" >"$work/dist/PROT/qd"
cd "$work"
# Spanish; End, eleven Backspaces over the default, the target, Enter; port 4. The target is
# typed relative to the working directory: the editor takes no "-" or blank, which TMPDIR may hold.
back=$(printf '\177\177\177\177\177\177\177\177\177\177\177')
printf 's\033[F%s%s\r4' "$back" "target" | "$work/dist/qdinst" >out.txt 2>&1 || {
  echo "qdinst ended with $?"; cat out.txt; exit 1; }
grep -q "Nereolog/Nereoset instalado con éxito !" out.txt || { echo "no success message"; cat out.txt; exit 1; }
[ "$(wc -c <target/QD.DSK)" -eq 106 ] || { echo "QD.DSK is not 106 bytes"; exit 1; }
[ "$(od -An -tx1 target/QC.DSK | tr -d ' \n')" = "0300040000000000" ] || { echo "QC.DSK is wrong"; exit 1; }
[ "$(cat target/qd)" = "protected" ] || { echo "the protected-mode build is not installed"; exit 1; }
[ "$(cat target/QD.E)" = "texts" ] || { echo "QD.E is not copied"; exit 1; }
[ ! -e target/qdinst ] || { echo "the installer copied itself"; exit 1; }

mkdir drive
printf 'e\033' | NEREOLOG_DRIVE_C="$work/drive" "$work/dist/qdinst" >abort.txt 2>&1 || { echo "abort ended with $?"; exit 1; }
grep -q "Error: Installation terminated" abort.txt || { echo "no abort message"; cat abort.txt; exit 1; }
[ -z "$(ls drive)" ] || { echo "something was written after Esc"; exit 1; }
echo "ok: installed from beside itself, aborted with Esc"
