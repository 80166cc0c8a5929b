#!/bin/sh
# qdlog plan as a script sees it: every entry of the no-stop table checked by replaying the dives
# it wrote (no reading shows a stop) and a plan two minutes longer (some reading does), a plan
# after a logged dive, and the refusals.
set -u
qdlog=$1
dives=$2
sample=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || fail "cd"

# The deepest deco level any reading of a logged dive shows, by qdlog profile --model.
deepest() {  # LOG NUMBER
  "$qdlog" profile "$1" "$2" --model --csv | awk -F, 'NR > 1 && $4 > m { m = $4 } END { print m + 0 }'
}

"$qdlog" import-json "$dives" P.LOG || fail "import of the test dives"
# One table: its entries, then the replay of each entry's dive and of a dive two minutes longer.
check_table() {  # NAME PLAN-OPTIONS...
  name=$1
  shift
  "$qdlog" plan --table --csv "$@" --log "T$name.LOG" >"table$name" || fail "table $name"
  [ "$(wc -l <"table$name")" -eq 15 ] || fail "14 depths $name"
  row=0
  while IFS=, read -r depth unit time more; do
    [ "$depth" = depth ] && continue
    row=$((row + 1))
    [ "$time" -gt 0 ] || fail "$name $depth $unit: no time without a stop"
    [ "$(deepest "T$name.LOG" $row)" -eq 0 ] || fail "$name $depth $unit: the dive of $time min shows a stop"
    [ "$more" -eq 1 ] && continue
    rm -f L.LOG
    "$qdlog" plan --depth "$depth" --time $((time + 2)) "$@" --log L.LOG >/dev/null || fail "$name $depth plan"
    [ "$(deepest L.LOG 1)" -gt 0 ] || fail "$name $depth $unit: $((time + 2)) min shows no stop"
  done <"table$name"
}
check_table metric --metric
check_table imperial --imperial
check_table after --metric --after P.LOG 1 --interval 1:00
[ "$(sed -n 2p tableimperial | cut -d, -f1,2)" = "30,ft" ] || fail "imperial table starts at 30 ft"
awk -F, 'NR > 2 && $3 > prev { bad = 1 } { prev = $3 } END { exit bad }' tablemetric || fail "no-stop times rise with depth"
awk -F, 'NR > 1 && $3 > m[NR] { bad = 1 } FNR == NR { m[NR] = $3 }' tablemetric tableafter || fail "after a dive longer"
"$qdlog" plan --table --log Tmetric.LOG >/dev/null 2>err && fail "an existing log was replaced"
grep -q "exists" err || fail "existing log message: $(cat err)"
"$qdlog" plan --table >text || fail "table text"
grep -q "^  18 m      [0-9][0-9] min$" text || fail "table rows: $(cat text)"
grep -q "shows no mandatory" text || fail "what no stop means"

"$qdlog" plan --depth 30 --time 25 --after P.LOG 1 --interval 1:00 >plan || fail "plan after dive 1"
grep -q "^no-stop bottom time at 30 m: [0-9]* min (as the no-stop table gives it); the bottom time of 25 min" plan ||
  fail "no-stop line: $(cat plan)"
grep -q "^the computer shows on leaving the bottom: " plan || fail "the computer's display"
grep -q "^run time: [0-9]* min" plan || fail "run time line"
grep -q "after dive 1 of P.LOG and 1:00 at the surface" plan || fail "what the plan follows"
grep -q "does not carry" plan || fail "the limits of the log"
"$qdlog" plan --depth 30 --time 25 --csv >alone || fail "plan alone"
"$qdlog" plan --depth 30 --time 25 --csv --after P.LOG 1 --interval 60 >after || fail "plan after, csv"
column() { head -1 "$1" | tr , '\n' | grep -n "^$2\$" | cut -d: -f1; }
ascent=$(column alone ascentMinutes)
[ "$(cut -d, -f"$ascent" <after | tail -1)" -ge "$(cut -d, -f"$ascent" <alone | tail -1)" ] ||
  fail "ascent after a deep dive shorter"
noStop=$(column alone noStopBottomTime)
[ "$(cut -d, -f"$noStop" <alone | tail -1)" = "$(grep "^  30 m" text | awk '{ print $3 }')" ] ||
  fail "the plan's no-stop bottom time is not the table's"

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
for stop in 0:5 -3:5 18:5 20:5; do
  refused "stops $stop: a stop must lie below the surface and above 18 m, where the ascent starts" \
    --depth 18 --time 30 --stops 5:3,$stop
done
refused "stops 5:0: a stop needs a time" --depth 18 --time 30 --stops 5:0
refused "stops 5:-2: a stop needs a time" --depth 18 --time 30 --stops 5:-2
"$qdlog" plan --table --depth 20 2>/dev/null; [ $? -eq 2 ] || fail "table with a depth is a usage error"
exit 0
