#!/bin/sh
# qdlog plan as a script sees it: the table's entries are the replay of the dives it wrote, a
# plan after a logged dive, and the refusals.
set -u
qdlog=$1
dives=$2
sample=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || fail "cd"

# The no-stop time of a dive at its first reading at the bottom, by qdlog profile --model.
replayed() {  # LOG NUMBER SAMPLE
  "$qdlog" profile "$1" "$2" --model --csv | awk -F, -v k="$3" '$1 == k { print ($4 > 0 ? 0 : $5) }'
}

for units in --metric --imperial; do
  "$qdlog" plan --table --csv $units --log T$units.LOG >table || fail "table $units"
  [ "$(wc -l <table)" -eq 15 ] || fail "14 depths $units"
  n=0
  while IFS=, read -r depth unit time first; do
    [ "$depth" = depth ] && continue
    n=$((n + 1))
    [ "$(replayed T$units.LOG $n "$first")" = "$time" ] || fail "$depth $unit: table $time, replay $(replayed T$units.LOG $n "$first")"
  done <table
done
[ "$(sed -n 2p table | cut -d, -f1,2)" = "30,ft" ] || fail "imperial table starts at 30 ft"
awk -F, 'NR > 2 && $3 > prev { bad = 1 } { prev = $3 } END { exit bad }' table || fail "no-stop times rise with depth"
"$qdlog" plan --table --log T--metric.LOG >/dev/null 2>err && fail "an existing log was replaced"
grep -q "exists" err || fail "existing log message: $(cat err)"

"$qdlog" import-json "$dives" P.LOG || fail "import of the test dives"
"$qdlog" plan --depth 30 --time 25 --after P.LOG 1 --interval 1:00 >plan || fail "plan after dive 1"
grep -q "^no-stop time on arriving at the bottom: [0-9]* min" plan || fail "no-stop line: $(cat plan)"
grep -q "^run time: [0-9]* min" plan || fail "run time line"
grep -q "after dive 1 of P.LOG and 1:00 at the surface" plan || fail "what the plan follows"
grep -q "does not carry" plan || fail "the limits of the log"
"$qdlog" plan --depth 30 --time 25 --csv >alone || fail "plan alone"
"$qdlog" plan --depth 30 --time 25 --csv --after P.LOG 1 --interval 60 >after || fail "plan after, csv"
[ "$(cut -d, -f10 <after | tail -1)" -ge "$(cut -d, -f10 <alone | tail -1)" ] || fail "ascent after a deep dive shorter"

"$qdlog" plan --depth 18 --time 30 --stops 5:3 >own || fail "plan with a stop of the diver's own"
grep -q "^ *5 m *3 min" own || fail "own stop: $(cat own)"

refused() {  # MESSAGE ARGS...
  message=$1
  shift
  "$qdlog" plan "$@" >/dev/null 2>err
  [ $? -eq 1 ] || fail "plan $* did not exit 1"
  grep -q "$message" err || fail "plan $*: $(cat err)"
}
refused "at most 127 m deep" --depth 130 --time 10
refused "at most 419 ft deep" --depth 420 --time 10 --imperial
refused "must fit into the 233 minutes" --depth 20 --time 240
refused "the way to its depth" --depth 40 --time 1
refused "from 1 minute to 99:59" --depth 20 --time 20 --after P.LOG 1 --interval 0
refused "from 1 minute to 99:59" --depth 20 --time 20 --after P.LOG 1 --interval -10
refused "has no profile" --depth 20 --time 20 --after "$sample" 1 --interval 60
refused "no nitrox mode" --depth 20 --time 20 --after P.LOG 1 --interval 60 --nitrox 32
refused "22 to 50 in steps of 2" --depth 20 --time 20 --nitrox 33
refused "demands do not fit" --depth 60 --time 100
"$qdlog" plan --table --depth 20 2>/dev/null; [ $? -eq 2 ] || fail "table with a depth is a usage error"
exit 0
