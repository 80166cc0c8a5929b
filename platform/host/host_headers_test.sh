#!/bin/sh
# Fails when a file outside platform/host includes a host header where it has no leave to, or
# when the run-time library or the machine model include a backend file.
#
# A host header is any header that the C and C++ standards do not define: the operating
# system's (POSIX: unistd.h, fcntl.h, dirent.h, termios.h, poll.h, sys/*.h, ...) and every other
# library's (ncurses, SDL2, libpng, cairo, fontconfig, libxml2, zlib, nlohmann/json, GoogleTest,
# Google Benchmark). platform/host includes them; elsewhere only
#   platform/rtl                                   POSIX (files, locks, clock, standard descriptors) and
#                                                  the C++ library's extensions (ext/)
#   export/uddf.cpp                                libxml2 (UDDF through its writer)
#   the build-time generators (*_gen.cpp)          zlib (the console font)
#   the tools (tools/)                             nlohmann/json (scenarios, qdlog's JSON)
#   tests, benchmarks, fuzz targets, test support  GoogleTest, Google Benchmark and POSIX
cd "$1" || exit 2
find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune -o \
     \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | sort | awk '
# The C headers of the C++ standard library; its own headers have no "." and no "/".
BEGIN {
  n = split("assert ctype errno fenv float inttypes limits locale math setjmp signal stdarg stddef " \
            "stdint stdio stdlib string time uchar wchar wctype", c, " ")
  for (i = 1; i <= n; i++) standard[c[i] ".h"] = 1
  posix = "^(unistd|fcntl|dirent|utime|spawn|sys/[a-z]+)\\.h$"
}
function allowed(file, header) {
  if (file ~ /^platform\/host\//) return 1
  if (file ~ /^platform\/rtl\// && (header ~ posix || header ~ /^ext\//)) return 1
  if (file == "export/uddf.cpp" && header ~ /^libxml\//) return 1
  if (file ~ /_gen\.cpp$/ && header == "zlib.h") return 1
  if (file ~ /^tools\// && header ~ /^nlohmann\//) return 1
  if (file ~ /(_test|_bench|_fuzz)\.cpp$|(^|\/)testing\.(h|cpp)$/ &&
      (header ~ /^(gtest|gmock|benchmark)\// || header ~ posix)) return 1
  return 0
}
{
  file = $0
  while ((getline line < file) > 0) {
    if (line ~ /^[ \t]*#[ \t]*include[ \t]*"platform\/host\// && file ~ /^platform\/(rtl|pc)\//) {
      printf "%s: the run-time library or the machine model include a backend: %s\n", file, line
      bad = 1
    }
    if (line !~ /^[ \t]*#[ \t]*include[ \t]*</) continue
    header = line
    sub(/^[^<]*</, "", header)
    sub(/>.*/, "", header)
    if (header !~ /[.\/]/ || (header in standard) || allowed(file, header)) continue
    printf "%s includes the host header <%s>\n", file, header
    bad = 1
  }
  close(file)
}
END { exit bad }
'
