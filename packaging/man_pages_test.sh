#!/bin/sh
# Every manual page renders without a warning of man or groff, passes mandoc's lint (when mandoc
# is installed; else the test is skipped after the other checks) and has the NAME line that
# apropos and whatis read.
#   man_pages_test.sh MAN_DIR
set -eu
dir=$1
status=0
count=0
for page in "$dir"/*.[0-9]; do
  count=$((count + 1))
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null || true)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"; status=1
  fi
  lexgrog "$page" >/dev/null || { echo "$page: lexgrog finds no NAME line"; status=1; }
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -Tlint -W warning "$page" 2>&1 || true)
    [ -z "$lint" ] || { echo "$lint"; status=1; }
  fi
  gzip -dc "$page.gz" | cmp -s - "$page" || { echo "$page.gz is not the page compressed"; status=1; }
done
[ "$count" -ge 6 ] || { echo "only $count manual pages in $dir"; exit 1; }
[ $status -eq 0 ] || exit $status
command -v mandoc >/dev/null || { echo "mandoc is not installed: its lint is skipped"; exit 77; }
echo "ok: $count manual pages"
