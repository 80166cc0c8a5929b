#!/bin/sh
# Usage: may_include_test.sh SOURCE_DIR [LINK_LINES]
# Fails when a source file includes a header of a folder that its folder's README.md does not
# allow, when a README's rule names a folder that is not there, or (given the link lines that
# cmake/LinkLines.cmake writes) when a library's link line does not say what its includes do.
#
# A README's line "May include: ITEMS" is the folder's rule; "Tests may also include: ITEMS" adds
# folders for its tests, benchmarks, fuzz targets and test support (*_test.cpp, *_bench.cpp,
# *_fuzz.cpp, testing.h, testing.cpp, the *_testing libraries). ITEMS are separated by "," or
# " and "; text in parentheses, after ";" and after the sentence's end is a remark. An item that
# is a folder's path from the top (platform/rtl, resources/lang/qd) allows the headers of that
# folder, not of its subfolders; other words (host headers, libxml2, the C++ library) allow no
# folder of ours: host_headers_test.sh checks those. A folder always includes its own headers; a
# folder without a README.md follows the nearest one above it.
#
# A library links each library whose headers its files include (a header belongs to the library
# that builds its .cpp, a header without one to the libraries of its folder): PUBLIC when one of
# its own headers includes it, else PRIVATE, and no library that it does not include. It links
# only libraries of the folders that its folder's rule allows.
cd "$1" || exit 2
links=${2:-/dev/null}
# The folders, the rules and the sources, in this order; build trees (a CMakeCache.txt) and .git
# are skipped.
list=$(find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune -o \
         -type d -printf 'D %P\n' -o -name README.md -printf 'R %P\n' -o \
         \( -name '*.cpp' -o -name '*.h' \) -printf 'S %P\n' | grep -v '^R README.md$' | sort) || exit 2
{ printf '%s\n' "$list"; cat "$links"; } | awk '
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
function mayUse(folder, target, testSide,    rule) {
  rule = ruleOf(folder)
  return target == folder || index(allowed[rule], " " target " ") ||
         (testSide && index(testAllowed[rule], " " target " "))
}
# Checks the includes of a source file and keeps them for the link lines.
function check(file,    folder, line, header) {
  folder = dirname(file)
  if (ruleOf(folder) == "") { printf "%s: no README.md in its folder or above it\n", file; bad = 1; return }
  includes[file] = " "
  while ((getline line < file) > 0) {
    if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
    header = line
    sub(/^[^"]*"/, "", header)
    sub(/".*/, "", header)
    includes[file] = includes[file] header " "
    if (mayUse(folder, dirname(header), isTestSide(file))) continue
    printf "%s includes %s: %s/README.md does not allow %s\n", file, header, ruleOf(folder), dirname(header)
    bad = 1
  }
  close(file)
}
# The libraries a header belongs to, as " a b ".
function ownersOf(header,    twin) {
  if (header in owner) return " " owner[header] " "
  return (dirname(header) in folderLibs) ? folderLibs[dirname(header)] : " "
}
function checkLinks(lib,    n, files, i, file, fromHeader, m, headers, j, owners, k, names, found, need, dep, testSide) {
  testSide = lib ~ /_testing$/
  n = split(libFiles[lib], files, " ")
  # Its headers: those of its sources, and those without a .cpp in its folders.
  for (file in includes)
    if (file ~ /\.h$/ && !(file in owner) && (testSide || !isTestSide(file)) &&
        index(ownersOf(file), " " lib " ") && !index(libFiles[lib], " " file " "))
      files[++n] = file
  for (file in owner) if (owner[file] == lib && !index(libFiles[lib], " " file " ")) files[++n] = file
  for (i = 1; i <= n; i++) {
    fromHeader = files[i] ~ /\.h$/
    m = split(includes[files[i]], headers, " ")
    for (j = 1; j <= m; j++) {
      owners = ownersOf(headers[j])
      if (owners == " " || index(owners, " " lib " ")) continue
      split(owners, names, " ")
      found = ""
      for (k in names) if (index(deps[lib], " " names[k] " ")) found = names[k]
      for (k in names) need[names[k]] = need[names[k]] (fromHeader ? "P" : "p")
      if (found == "") {
        printf "%s: %s includes %s, but the library links none of:%s\n", lib, files[i], headers[j], owners
        bad = 1
      } else if (fromHeader && !index(publicDeps[lib], " " found " ")) {
        printf "%s: its header %s includes %s: it links %s PUBLIC\n", lib, files[i], headers[j], found
        bad = 1
      }
    }
  }
  n = split(deps[lib], names, " ")
  for (k = 1; k <= n; k++) {
    dep = names[k]
    if (!(dep in need)) { printf "%s links %s but includes none of its headers\n", lib, dep; bad = 1 }
    else if (index(publicDeps[lib], " " dep " ") && need[dep] !~ /P/) {
      printf "%s links %s PUBLIC but only its sources include it: PRIVATE\n", lib, dep
      bad = 1
    }
    if (!mayUse(libFolder[lib], libFolder[dep], testSide)) {
      printf "%s links %s: %s/README.md does not allow %s\n", lib, dep, ruleOf(libFolder[lib]), libFolder[dep]
      bad = 1
    }
    delete need[dep]
  }
  for (dep in need) delete need[dep]
}
$1 == "D" { isDir[$2] = 1 }
$1 == "R" { readRule($2) }
$1 == "S" { check($2) }
$1 == "library" { libFolder[$2] = $3; libFiles[$2] = " "; deps[$2] = " "; publicDeps[$2] = " " }
$1 == "file" {
  libFiles[$2] = libFiles[$2] $3 " "
  header = $3
  sub(/\.cpp$/, ".h", header)
  if (header in includes && !(header in owner)) owner[header] = $2
  folder = dirname($3)
  if (!(folder in folderLibs)) folderLibs[folder] = " "
  if ($2 !~ /_testing$/ && !index(folderLibs[folder], " " $2 " ")) folderLibs[folder] = folderLibs[folder] $2 " "
}
$1 == "public" { deps[$2] = deps[$2] $3 " "; publicDeps[$2] = publicDeps[$2] $3 " " }
$1 == "private" { deps[$2] = deps[$2] $3 " " }
END {
  for (lib in libFolder) checkLinks(lib)
  exit bad
}
'
