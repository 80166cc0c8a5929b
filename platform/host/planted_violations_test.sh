#!/bin/sh
# The two checks of the layering rules catch what is planted in a small tree of folders, and
# pass it once it is clean: a check that stopped looking would pass everything.
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d) || exit 2
trap 'rm -rf "$tree"' EXIT
failures=0

expect() {  # expect pass|fail CHECK [TEXT]: the check's verdict over the tree, and a text it prints
  output=$(sh "$here/$2" "$tree" "$tree/links.txt" 2>&1)
  verdict=$([ $? -eq 0 ] && echo pass || echo fail)
  if [ "$verdict" != "$1" ] || ! printf '%s\n' "$output" | grep -qF -- "${3:-}"; then
    printf 'after %s: %s should %s%s, it said:\n%s\n' "$step" "$2" "$1" "${3:+ naming \"$3\"}" "$output"
    failures=$((failures + 1))
  fi
}
plant() { step=$1; mkdir -p "$tree/$(dirname "$2")"; printf '%s\n' "$3" >"$tree/$2"; }

plant "a clean tree" base/README.md 'May include: nothing else.'
plant "a clean tree" base/base.h '#include <vector>'
plant "a clean tree" top/README.md 'May include: base (its headers); no views.
Tests may also include: sim.'
plant "a clean tree" top/top.cpp '#include "base/base.h"
#include "top/top.h"
#include <stdio.h>'
plant "a clean tree" top/top.h ''
plant "a clean tree" top/ui/README.md 'May include: top, base.'
plant "a clean tree" top/ui/view.cpp '#include "top/top.h"'
plant "a clean tree" sim/README.md 'May include: base.'
plant "a clean tree" sim/sim.h ''
plant "a clean tree" top/top_test.cpp '#include "sim/sim.h"
#include <gtest/gtest.h>
#include <unistd.h>'
plant "a clean tree" links.txt ''
expect pass may_include_test.sh
expect pass host_headers_test.sh

plant "an include of a view" top/bad.cpp '#include "top/ui/view.h"'
expect fail may_include_test.sh 'top/bad.cpp includes top/ui/view.h'
plant "an include of the simulator outside a test" top/bad.cpp '#include "sim/sim.h"'
expect fail may_include_test.sh 'top/bad.cpp includes sim/sim.h'
plant "a rule naming a folder that is gone" top/bad.cpp ''
plant "a rule naming a folder that is gone" sim/README.md 'May include: base, base/gone.'
expect fail may_include_test.sh '"base/gone" is no folder'
plant "a clean tree again" sim/README.md 'May include: base.'
expect pass may_include_test.sh

plant "a library without its link" links.txt 'library base_lib base
file base_lib base/base.h
library top_lib top
file top_lib top/top.cpp'
expect fail may_include_test.sh 'top/top.cpp includes base/base.h, but the library links none of: base_lib'
plant "a link PUBLIC that only a source needs" links.txt "$(cat "$tree/links.txt")
public top_lib base_lib"
expect fail may_include_test.sh 'top_lib links base_lib PUBLIC but only its sources include it'
plant "a link outside the rule" links.txt "$(sed 's/^public/private/' "$tree/links.txt")
library sim_lib sim
file sim_lib sim/sim.h
private top_lib sim_lib"
expect fail may_include_test.sh 'top_lib links sim_lib: top/README.md does not allow sim'
plant "link lines as the rules say" links.txt "$(grep -v sim_lib "$tree/links.txt")"
expect pass may_include_test.sh

plant "a POSIX header in a program file" top/bad.cpp '#include <unistd.h>'
expect fail host_headers_test.sh 'top/bad.cpp includes the host header <unistd.h>'
plant "a library header in a test" top/bad.cpp ''
plant "a library header in a test" top/top_test.cpp '#include <SDL.h>'
expect fail host_headers_test.sh 'top/top_test.cpp includes the host header <SDL.h>'

[ "$failures" -eq 0 ]
