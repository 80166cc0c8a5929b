#!/bin/sh
# Fails when a file outside platform/host includes a host header (terminal, serial, poll,
# pseudo-terminal, ncurses, SDL, libpng, cairo, fontconfig), or when the run-time library or the machine model
# include a backend file.
cd "$1" || exit 2
bad=$(grep -rlE '#include <(termios\.h|poll\.h|pty\.h|sys/ioctl\.h|n?curses|ncursesw/|SDL|png\.h|cairo|fontconfig/)' \
        --include='*.cpp' --include='*.h' . | grep -v '^\./platform/host/' | grep -v '^\./build')
up=$(grep -rlE '#include "platform/host/' platform/rtl platform/pc 2>/dev/null)
[ -z "$bad$up" ] && exit 0
[ -n "$bad" ] && printf 'host headers outside platform/host:\n%s\n' "$bad"
[ -n "$up" ] && printf 'the run-time library or the machine model include a backend:\n%s\n' "$up"
exit 1
