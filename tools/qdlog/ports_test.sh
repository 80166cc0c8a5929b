#!/bin/sh
# A USB serial adapter played by the simulator's pseudo-terminal under a test folder: qdlog ports
# finds it with its stable name and driver, the user's nereolog.conf maps COM2 to that name, and a
# download goes through it without any NEREOLOG_COM2; a malformed line of the file is told on
# standard error with file and line, and the file stays as it was. (The test's device is not
# under /dev, which a nereolog.conf in the working directory could not name.)
#   ports_test.sh QDLOG DIVESIM QDLINK
set -eu
qdlog=$1
divesim=$2
qdlink=$3
work=$(mktemp -d)
sim=""
cleanup() {
  [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
unset NEREOLOG_COM2 || true
export XDG_CONFIG_HOME="$work/config"

"$divesim" --once --delay 0.05 >"$work/path.txt" 2>"$work/sim.err" &
sim=$!
for _ in $(seq 50); do [ -s "$work/path.txt" ] && break; sleep 0.1; done
pty=$(head -1 "$work/path.txt")
[ -c "$pty" ] || fail "divesim printed no pty: $pty"

# The machine: sysfs knows ttyUSB0 with the ftdi_sio driver, udev made its stable name.
root="$work/root"
mkdir -p "$root/sys/devices/usb1/1-1:1.0/ttyUSB0" "$root/sys/class/tty/ttyUSB0" "$root/sys/class/tty/tty1" \
         "$root/dev/serial/by-id"
ln -s ../../../bus/usb-serial/drivers/ftdi_sio "$root/sys/devices/usb1/1-1:1.0/ttyUSB0/driver"
ln -s ../../../devices/usb1/1-1:1.0/ttyUSB0 "$root/sys/class/tty/ttyUSB0/device"
ln -s "$pty" "$root/dev/ttyUSB0"
stable="usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"
ln -s ../../ttyUSB0 "$root/dev/serial/by-id/$stable"

mkdir "$work/dives"
cd "$work/dives"
"$qdlog" ports --root "$root" >ports.txt
grep -q "^  $root/dev/ttyUSB0  driver ftdi_sio$" ports.txt || fail "no adapter listed: $(cat ports.txt)"
grep -q "stable name $root/dev/serial/by-id/$stable" ports.txt || fail "no stable name: $(cat ports.txt)"
grep -q "may be opened" ports.txt || fail "no access line: $(cat ports.txt)"
grep -q "tty1" ports.txt && fail "a virtual console is listed: $(cat ports.txt)"

conf="$XDG_CONFIG_HOME/nereolog/nereolog.conf"
mkdir -p "$XDG_CONFIG_HOME/nereolog"
printf 'COM2 = %s\nCOM7 = /dev/ttyUSB1\n' "$root/dev/serial/by-id/$stable" >"$conf"
cp "$conf" conf.before
timeout 30 "$qdlink" DIVES.LOG --timeout 10 >out.txt 2>err.txt || fail "download through nereolog.conf: $(cat err.txt)"
grep -q "6 new dives" out.txt || fail "download: $(cat out.txt)"
grep -qx "$conf"':2: "COM7" is not a port (COM1..COM4, LPT1, LPT2); the line is left out' err.txt ||
  fail "the bad line was not told: $(cat err.txt)"
cmp -s "$conf" conf.before || fail "nereolog.conf was changed"
"$qdlog" ports --root "$root" 2>/dev/null | grep -q "COM2  $root/dev/serial/by-id/$stable *$conf:1" ||
  fail "the device table is not shown: $("$qdlog" ports --root "$root" 2>&1)"
echo "ok: the adapter is listed, and the download went through nereolog.conf's COM2"
