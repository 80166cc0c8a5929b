#!/bin/sh
# cmake --install into a prefix of its own: the programs users run in bin/, the data files in
# share/nereolog, manual pages, the desktop entry and its icon; no developer tool; and the
# installed programs work from an empty directory (installed_run.sh).
#   install_test.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
cd "$prefix"
missing=""
for f in bin/qd bin/qc bin/qdinst bin/qdlog bin/divesim \
         share/nereolog/QD.E share/nereolog/QD.S share/nereolog/QC.E share/nereolog/QdREAL.TAB \
         share/nereolog/QD.BMP share/nereolog/QC.BMP share/nereolog/QD.DIV share/nereolog/QD.WAT \
         share/nereolog/SAMPLE.LOG share/man/man1/qd.1.gz share/man/man1/qdlog.1.gz share/man/man5/nereolog.conf.5.gz \
         share/doc/nereolog/copyright share/applications/nereolog.desktop share/icons/hicolor/scalable/apps/nereolog.svg; do
  [ -f "$f" ] || missing="$missing $f"
done
[ -z "$missing" ] || { echo "not installed:$missing"; exit 1; }
extra=$(ls bin | grep -vxE 'qd|qc|qdinst|qdlog|divesim' || true)
[ -z "$extra" ] || { echo "developer tools installed: $extra"; exit 1; }
[ -z "$(find . -name '*.DSK')" ] || { echo "a settings file was installed"; exit 1; }
sh "$here/installed_run.sh" "$prefix"
