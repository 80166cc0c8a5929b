#!/bin/sh
# Fails when a source file includes a header of a folder that its folder's README.md does not
# allow, or when a README's rule names a folder that is not there.
#
# A README's line "May include: ITEMS" is the folder's rule; "Tests may also include: ITEMS" adds
# folders for its tests, benchmarks, fuzz targets and test support (*_test.cpp, *_bench.cpp,
# *_fuzz.cpp, testing.h, testing.cpp). ITEMS are separated by "," or " and "; text in
# parentheses, after ";" and after the sentence's end is a remark. An item that is a folder's
# path from the top (platform/rtl, resources/lang/qd) allows the headers of that folder, not of
# its subfolders; other words (host headers, libxml2, the C++ library) allow no folder of ours:
# host_headers_test.sh checks those. A folder always includes its own headers; a folder without
# a README.md follows the nearest one above it.
cd "$1" || exit 2
# The folders, the rules and the sources, in this order; build trees (a CMakeCache.txt) and .git
# are skipped.
list=$(find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune -o \
         -type d -printf 'D %P\n' -o -name README.md -printf 'R %P\n' -o \
         \( -name '*.cpp' -o -name '*.h' \) -printf 'S %P\n' | grep -v '^R README.md$' | sort) || exit 2
awk '
function dirname(path) { return sub(/\/[^\/]*$/, "", path) ? path : "" }
function trim(s) { gsub(/^[ \t]+|[ \t.]+$/, "", s); return s }
# The folders of a rule line, as " a b c "; an item with a "/" that is no folder is reported.
function folders(readme, text,    n, items, i, item, out) {
  while (match(text, /\([^()]*\)/)) text = substr(text, 1, RSTART - 1) substr(text, RSTART + RLENGTH)
  sub(/;.*/, "", text)
  sub(/\. .*/, "", text)
  gsub(/ and /, ",", text)
  n = split(text, items, ",")
  out = " "
  for (i = 1; i <= n; i++) {
    item = trim(items[i])
    if (item in isDir) out = out item " "
    else if (item ~ /^[A-Za-z0-9_]+\/[A-Za-z0-9_\/]+$/) { printf "%s: \"%s\" is no folder\n", readme, item; bad = 1 }
  }
  return out
}
function readRule(readme,    folder, line, found) {
  folder = dirname(readme)
  hasRule[folder] = 1
  while ((getline line < readme) > 0) {
    if (line ~ /^May include:/) { allowed[folder] = folders(readme, substr(line, 13)); found = 1 }
    else if (line ~ /^Tests may also include:/) testAllowed[folder] = folders(readme, substr(line, 24))
  }
  close(readme)
  if (!found) { printf "%s: no \"May include:\" line\n", readme; bad = 1 }
}
function ruleOf(folder) {
  while (folder != "" && !(folder in hasRule)) folder = dirname(folder)
  return folder
}
function isTestSide(file) { return file ~ /(_test|_bench|_fuzz)\.cpp$|(^|\/)testing\.(h|cpp)$/ }
function check(file,    folder, rule, line, header, target) {
  folder = dirname(file)
  rule = ruleOf(folder)
  if (rule == "") { printf "%s: no README.md in its folder or above it\n", file; bad = 1; return }
  while ((getline line < file) > 0) {
    if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
    header = line
    sub(/^[^"]*"/, "", header)
    sub(/".*/, "", header)
    target = dirname(header)
    if (target == folder || index(allowed[rule], " " target " ")) continue
    if (isTestSide(file) && index(testAllowed[rule], " " target " ")) continue
    printf "%s includes %s: %s/README.md does not allow %s\n", file, header, rule, target
    bad = 1
  }
  close(file)
}
$1 == "D" { isDir[$2] = 1 }
$1 == "R" { readRule($2) }
$1 == "S" { check($2) }
END { exit bad }
' <<LIST
$list
LIST
