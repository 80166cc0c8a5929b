#!/bin/sh
# divesim and qdlink as a person runs them: the simulator prints its pty, the download tool
# reads the computer through NEREOLOG_COM2. Every step has a time limit.
set -eu
divesim=$1
qdlink=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
sim=""
cleanup() {
  [ -n "$sim" ] && kill "$sim" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
fail() { echo "FAIL: $*"; cat sim.err 2> /dev/null || true; exit 1; }

start_sim() {
  rm -f path.txt
  "$divesim" --once --delay 0.05 "$@" > path.txt 2> sim.err &
  sim=$!
  for i in $(seq 50); do [ -s path.txt ] && break; sleep 0.1; done
  [ -s path.txt ] || fail "divesim printed no path"
  head -1 path.txt
}

run() {  # run ARGS...: qdlink on COM2 with a limit, output in out.txt, status in $status
  status=0
  NEREOLOG_COM2=$pty timeout 30 "$qdlink" "$@" > out.txt 2> err.txt || status=$?
}

pty=$(start_sim)
run DIVES.LOG --timeout 10
[ "$status" -eq 0 ] || fail "interrupt download: $status $(cat err.txt)"
grep -q "6 new dives, 6 in the logbook" out.txt || fail "interrupt download: $(cat out.txt)"
wait "$sim" || true

pty=$(start_sim --kind C6 --fault markers)
run DIVES.LOG --alt --timeout 10
[ "$status" -eq 0 ] || fail "polled kind-0xC6 download: $status $(cat err.txt)"
grep -q "kind 0xc6, 0 new dives, 6 in the logbook" out.txt || fail "second download: $(cat out.txt)"
wait "$sim" || true

pty=$(start_sim --fault markers)
run MARKERS.LOG --dump --timeout 10
[ "$status" -eq 0 ] || fail "download with correction: $status $(cat err.txt)"
grep -q "PC: write 0xFE to address" sim.err || fail "no correction reached the computer"
ls ????????.* > /dev/null 2>&1 || fail "no dump file written"
wait "$sim" || true

cp DIVES.LOG before.log
pty=$(start_sim --fault checksum)
run DIVES.LOG --timeout 10
[ "$status" -eq 4 ] || fail "a checksum error was not a failed transfer: $status"
grep -q "the transfer failed: the memory arrived with a wrong checksum; nothing added" err.txt ||
  fail "checksum message: $(cat err.txt)"
cmp -s DIVES.LOG before.log || fail "a failed transfer changed the logbook"
wait "$sim" || true

NEREOLOG_COM2=$work/no-such-tty timeout 10 "$qdlink" X.LOG --timeout 1 2> err.txt && fail "a missing device was accepted"
grep -q "no-such-tty: no such device" err.txt || fail "missing device message: $(cat err.txt)"
# A scenario file: a computer on a model whose pressures come in 176/128 bar.
pty=$(start_sim "$here/scenarios/weekend.json")
run WEEKEND.LOG --timeout 10
grep -q "3 new dives, 3 in the logbook" out.txt || fail "scenario download: $(cat out.txt) $(cat err.txt)"
wait "$sim" || true
echo "divesim and qdlink: 1 passed, 0 failed"
