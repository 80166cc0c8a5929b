#!/bin/sh
# qdlog profile as a script sees it: the sample table, the model's CSV, the table files' search.
set -u
qdlog=$1
dives=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$qdlog" import-json "$dives" "$work/P.LOG" || fail "import of the test dives"
cd "$work" || fail "cd"

"$qdlog" profile P.LOG 1 >out || fail "profile"
grep -q "^dive 1: 103 samples, deepest 40.0 m" out || fail "summary line: $(head -1 out)"
[ "$(wc -l <out)" -eq 105 ] || fail "one line per sample"

# Run where no table files are: they are found beside the program.
"$qdlog" profile P.LOG 1 --model --csv >csv || fail "profile --model --csv"
[ "$(head -1 csv)" = "sample,pressureWord,classWord,decoLevel,noStopTime,stopTime,ascentTime,sat1,sat2,sat3,sat4,sat5,sat6,sat7,sat8,loadingMask,cnsPercent" ] ||
  fail "CSV header: $(head -1 csv)"
[ "$(wc -l <csv)" -eq 104 ] || fail "one CSV line per sample"
[ "$(sed -n 2p csv)" = "0,512,8,0,99,0,0,23,29,34,41,46,49,52,55,255,0" ] || fail "sample 0: $(sed -n 2p csv)"
awk -F, 'NR > 1 && ($4 < 0 || $4 > 10 || $5 > 99 || $7 > 99 || $17 % 5 != 0) { bad = 1 } END { exit bad }' csv ||
  fail "values out of range"
awk -F, 'NR > 1 && $4 > 0 { deco = 1 } END { exit !deco }' csv || fail "40 m for 25 minutes without decompression"

"$qdlog" profile P.LOG 2 --model >out || fail "nitrox dive"
grep -q "nitrox" out || fail "nitrox dive not shown as nitrox"
grep -q " R\.\.\. " out || fail "RBT mark"

# The profile window as a 640 x 480 PNG, after the model run.
"$qdlog" profile P.LOG 1 --model --png one.png || fail "profile --png"
[ "$(od -An -tx1 -N24 one.png | tr -d ' \n')" = "89504e470d0a1a0a0000000d4948445200000280000001e0" ] ||
  fail "not a 640 x 480 PNG: $(od -An -tx1 -N24 one.png)"
"$qdlog" profile P.LOG 1 --png no/such/dir.png 2>err && fail "a picture into a missing directory succeeded"
grep -q "dir.png" err || fail "unwritable picture message: $(cat err)"

# The dive in words: plain lines in UTF-8, no box characters; the computer's part after the model;
# the language of --language; the words neither a table nor a picture.
"$qdlog" profile P.LOG 1 --describe >words || fail "profile --describe"
head -1 words | grep -q "^Dive 1, .*(P.LOG)$" || fail "first line of the words: $(head -1 words)"
grep -q "^Descent to 40.0 m in " words || fail "no descent: $(cat words)"
grep -q "^The computer asked" words && fail "the computer's stops without the model"
LC_ALL=C.UTF-8 grep -qP '[\x{2500}-\x{257F}]' words && fail "box characters in the words"
printf '\342\224\202\n' | LC_ALL=C.UTF-8 grep -qP '[\x{2500}-\x{257F}]' || fail "the box character test finds none"
"$qdlog" profile P.LOG 1 --describe --model >words || fail "profile --describe --model"
grep -q "^The computer asked for a stop from " words || fail "no stops of the computer: $(cat words)"
grep -q "^Oxygen dose (CNS) [0-9]* %\.$" words || fail "no oxygen dose: $(cat words)"
"$qdlog" profile P.LOG 1 --describe --language d --imperial >words || fail "profile --describe --language d"
grep -q "^Tauchgang 1, " words && grep -q "^Abstieg auf 132 ft" words || fail "German in feet: $(cat words)"
for bad in "--describe --csv" "--describe --png x.png" "--language d" "--describe --language x"; do
  "$qdlog" profile P.LOG 1 $bad >/dev/null 2>&1
  [ $? -eq 2 ] || fail "profile $bad is no usage error"
done

# A copy of the program with no table files anywhere names them.
mkdir bin && cp "$qdlog" bin/qdlog
./bin/qdlog profile P.LOG 1 --model 2>err && fail "model without table files succeeded"
grep -q "missing in the current directory: QdREAL.TAB" err || fail "missing tables message: $(cat err)"
./bin/qdlog profile P.LOG 1 >/dev/null || fail "samples without table files"
./bin/qdlog profile P.LOG 1 --describe >/dev/null 2>err && fail "words without a language file succeeded"
grep -q "no language file can be read" err || fail "missing language file message: $(cat err)"

"$qdlog" profile P.LOG 7 2>err && fail "unknown dive number succeeded"
grep -q "no dive number 7" err || fail "unknown number message: $(cat err)"
"$qdlog" profile P.LOG 2>/dev/null && fail "profile without a number succeeded"
"$qdlog" profile P.LOG x1 2>/dev/null && fail "a number that is not one"
exit 0
