#!/bin/sh
# cpack -G DEB: the package holds the programs, data files, manual pages, desktop entry, copyright
# file and changelog under /usr, declares the libraries the programs need, its unpacked programs
# work from an empty directory (installed_run.sh), and lintian finds no error and no warning in it
# (when lintian is not installed, the test is skipped after the other checks).
#   deb_test.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$1/CPackConfig.cmake" -B "$out" >"$out/cpack.txt" 2>&1 || { cat "$out/cpack.txt"; exit 1; }
deb=$(ls "$out"/*.deb)
info=$(dpkg-deb --info "$deb")
depends=$(printf '%s\n' "$info" | sed -n 's/^ *Depends: //p')
for lib in libc6 libncursesw6 libsdl2 libpng16 fonts-dejavu-core; do
  printf '%s' "$depends" | grep -q "$lib" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in ./usr/bin/qd ./usr/bin/qc ./usr/bin/qdinst ./usr/bin/qdlog ./usr/bin/divesim \
         ./usr/share/nereolog/QD.E ./usr/share/nereolog/SAMPLE.LOG ./usr/share/man/man1/qd.1.gz \
         ./usr/share/applications/nereolog.desktop ./usr/share/doc/nereolog/copyright \
         ./usr/share/doc/nereolog/changelog.gz; do
  printf '%s\n' "$contents" | grep -qx "$f" || { echo "the package lacks $f"; exit 1; }
done
if printf '%s\n' "$contents" | grep -E '/(tvdemo|splashdemo|qdlink|mkres|qdres)$'; then
  echo "developer tools in the package"; exit 1
fi
dpkg-deb -x "$deb" "$out/root"
sh "$here/installed_run.sh" "$out/root/usr"
command -v lintian >/dev/null || { echo "lintian is not installed: the package is not linted"; exit 77; }
# lintian keeps a cache folder in TMPDIR: give it the test's own folder, removed at the end.
TMPDIR="$out" lintian --fail-on error,warning "$deb" >"$out/lintian.txt" 2>&1 || {
  echo "lintian finds errors or warnings:"; grep -v '^running with root' "$out/lintian.txt"; exit 1; }
echo "ok: $(basename "$deb"), lintian-clean, Depends: $depends"
