#!/bin/sh
# qd in its window (the sdl display) while the window system goes away: Xvfb is killed under
# the running program, which must then end by itself, without a crash and without spinning.
#   window_gone_test.sh QD_PROGRAM DIST_DIR          (exit 77: skipped, no Xvfb here)
set -eu
qd=$1
dist=$2
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
work=$(mktemp -d)
xpid=""
qpid=""
cleanup() {
  [ -n "$qpid" ] && kill "$qpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for f in "$dist"/*; do
  if [ -f "$f" ] && [ ! -x "$f" ]; then cp "$f" "$work/"; fi
done
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: skipped"; exit 77; }
cd "$work"
DISPLAY=":$(cat display)" NEREOLOG_DISPLAY=sdl "$qd" /E >out.txt 2>&1 &
qpid=$!
sleep 2
kill -0 "$qpid" 2>/dev/null || { echo "qd did not start"; cat out.txt; exit 1; }
kill "$xpid"
wait "$xpid" 2>/dev/null || true
xpid=""
for _ in $(seq 100); do kill -0 "$qpid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$qpid" 2>/dev/null; then
  cpu=$(awk '{ print ($14 + $15) / 100 }' "/proc/$qpid/stat")
  echo "qd still runs 10 s after the window system went away ($cpu s of CPU)"
  exit 1
fi
status=0
wait "$qpid" || status=$?
qpid=""
[ "$status" -lt 128 ] || { echo "qd ended by signal $((status - 128))"; cat out.txt; exit 1; }
[ -f QD.DSK ] || { echo "qd did not end normally (no QD.DSK)"; cat out.txt; exit 1; }
echo "ok: qd ended with $status"
