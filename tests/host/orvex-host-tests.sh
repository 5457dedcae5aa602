#!/usr/bin/env bash
# The command line of orvex-host over the bundles of the build tree: describe, process and
# state give their key: value lines; every error is one line on stderr and exit status 1.
# Usage: orvex-host-tests.sh HOST BUNDLES_DIR
set -uo pipefail
host=$1
bundles=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config
failures=0

expect_line() { # output line
  if ! grep -qxF -- "$2" <<<"$1"; then
    echo "FAIL: missing line '$2'"
    failures=$((failures + 1))
  fi
}

expect_error() { # description, command...
  local what=$1
  shift
  "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if [ $status -ne 1 ] || [ "$(wc -l <"$work/err")" -ne 1 ]; then
    echo "FAIL: $what: status $status, stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

festor=$bundles/Festor.aaxplugin
out=$("$host" describe "$festor") || { echo "FAIL: describe"; failures=$((failures + 1)); }
expect_line "$out" "component.0.property.11: 0x6D72766B"
expect_line "$out" "component.0.property.12: 0x6F713732"
expect_line "$out" "component.0.property.51: 0x00000001"
expect_line "$out" "component.0.field.6: MIDI node, output \"Festor Out\", mask 0x0000FFFF"
expect_line "$out" "parameter.0.id: MasterBypassID"
expect_line "$out" "parameter.1.id: P1"
expect_line "$out" "parameter.1.steps: 4294967295"
expect_line "$out" "editor: yes"

out=$("$host" process "$festor" --out "$work/f.wav" --set Gain=6 --seconds 0.5) || { echo "FAIL: process"; failures=$((failures + 1)); }
expect_line "$out" "in.0.peak: 0.251188636"
expect_line "$out" "out.0.peak: 0.501187265"
out=$("$host" process "$festor" --in "$work/f.wav" --out "$work/g.wav" --set Gain=-6) || { echo "FAIL: process --in"; failures=$((failures + 1)); }
expect_line "$out" "in.0.peak: 0.501187265"
expect_line "$out" "frames: 24000"

# A module named without a folder is the one in the current folder, not one the library path
# finds: Dessip's module as Festor.so on LD_LIBRARY_PATH stays unseen.
mkdir -p "$work/lib"
cp "$bundles/Dessip.aaxplugin/Contents/Linux/Dessip.so" "$work/lib/Festor.so"
out=$(cd "$festor/Contents/Linux" && LD_LIBRARY_PATH="$work/lib" "$host" describe Festor.so 2>&1) ||
  { echo "FAIL: describe Festor.so in its folder: $out"; failures=$((failures + 1)); }
expect_line "$out" "module: ./Festor.so"
expect_line "$out" "component.0.property.12: 0x6F713732"
out=$(cd "$work" && LD_LIBRARY_PATH="$work/lib" "$host" describe Festor.so 2>&1) &&
  { echo "FAIL: describe Festor.so where there is none: $out"; failures=$((failures + 1)); }

ambrel=$bundles/Ambrel.aaxplugin
"$host" state "$ambrel" --set Center=30 --set "Gain (M)=-6" --set Bypass=On --save "$work/state" >/dev/null ||
  { echo "FAIL: state --save"; failures=$((failures + 1)); }
out=$("$host" state "$ambrel" --load "$work/state" --print) || { echo "FAIL: state --load"; failures=$((failures + 1)); }
expect_line "$out" "chunk.mrvk.name: Morvik Audio Plugin State"
expect_line "$out" "value.MasterBypassID: On"
expect_line "$out" "value.P1: +30"
expect_line "$out" "value.P2: -6.0"

printf 'not a wave file' >"$work/bad.wav"
head -c 20 "$work/state" >"$work/short"
expect_error "unknown parameter" "$host" process "$festor" --out "$work/x.wav" --set Nothing=1
expect_error "bad value" "$host" process "$festor" --out "$work/x.wav" --set Gain=loud
expect_error "bad bundle" "$host" describe "$work/None.aaxplugin"
expect_error "bad wave file" "$host" process "$festor" --in "$work/bad.wav" --out "$work/x.wav"
expect_error "truncated state" "$host" state "$ambrel" --load "$work/short"
expect_error "no state file" "$host" state "$ambrel" --load "$work/bad.wav"
# A state whose second chunk the effect refuses loads nothing, and the error says which and why.
cp "$work/state" "$work/bad-state"
offset=$(grep -abo '<?xml' "$work/bad-state" | head -1 | cut -d: -f1)
printf 'x' | dd of="$work/bad-state" bs=1 seek="$offset" conv=notrunc 2>/dev/null
expect_error "a refused chunk" "$host" state "$ambrel" --load "$work/bad-state"
grep -qE "chunk 'mrvk' \(2 of 2\).*-20004.*nothing was loaded" "$work/err" ||
  { echo "FAIL: a refused chunk: $(cat "$work/err")"; failures=$((failures + 1)); }
# Another plug-in's state is refused naming both, before the effect sees any chunk.
"$host" state "$bundles/Corvane.aaxplugin" --set "Gain (L)=-20" --save "$work/corvane-state" >/dev/null ||
  { echo "FAIL: state --save Corvane"; failures=$((failures + 1)); }
expect_error "Corvane's state into Ambrel" "$host" state "$ambrel" --load "$work/corvane-state" --print
grep -qF "product '0698' (0x30363938), not of this effect's manufacturer 'mrvk' (0x6D72766B), product 'f2l8' (0x66326C38); nothing was loaded" "$work/err" ||
  { echo "FAIL: Corvane's state into Ambrel: $(cat "$work/err")"; failures=$((failures + 1)); }
[ ! -s "$work/out" ] || { echo "FAIL: Corvane's state into Ambrel printed: $(cat "$work/out")"; failures=$((failures + 1)); }
expect_error "unknown subcommand" "$host" frobnicate
expect_error "bad block size" "$host" process "$festor" --out "$work/x.wav" --block 0
grep -qF "bad block size '0' (1 to 8192)" "$work/err" || { echo "FAIL: bad block size: $(cat "$work/err")"; failures=$((failures + 1)); }

# gui: a bundle without an editor, a missing --png and a --png that is no regular file are errors.
expect_error "gui without an editor" "$host" gui "$bundles/FaultyNaN.aaxplugin" --png "$work/none.png"
grep -qF "the bundle has no editor" "$work/err" || { echo "FAIL: gui without an editor: $(cat "$work/err")"; failures=$((failures + 1)); }
[ ! -e "$work/none.png" ] || { echo "FAIL: gui without an editor wrote a PNG"; failures=$((failures + 1)); }
expect_error "gui without --png" "$host" gui "$festor"
mkfifo "$work/gui-fifo"
expect_error "gui into a FIFO" "$host" gui "$festor" --png "$work/gui-fifo"
expect_error "gui into a missing folder" "$host" gui "$festor" --png "$work/missing/x.png"
expect_error "gui with an error alert" "$host" gui "$bundles/FaultyNoDefaultSkin.aaxplugin" --png "$work/alert.png"
grep -qF 'the editor showed an alert error "Skin Parsing Error"' "$work/err" ||
  { echo "FAIL: gui with an error alert: $(cat "$work/err")"; failures=$((failures + 1)); }
"$host" gui --help | grep -qF "usage: orvex-host gui BUNDLE --png FILE" || { echo "FAIL: gui --help"; failures=$((failures + 1)); }

# A value text is read whole, and a refusal gives the range.
for value in 0x10 6,5 "6 dB"; do
  expect_error "value '$value'" "$host" process "$festor" --out "$work/x.wav" --set "Gain=$value"
  if ! grep -qF "(range -60.0 to +60.0)" "$work/err"; then
    echo "FAIL: value '$value': no range in: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
done

# wav FILE RATE CHANNELS FRAMES: 16-bit PCM silence.
le() { # value bytes
  local v=$1 i
  for ((i = 0; i < $2; i++)); do
    printf '\\x%02x' $(((v >> (8 * i)) & 255))
  done
}
wav() {
  local data=$(($3 * $4 * 2))
  {
    printf 'RIFF'; printf "$(le $((36 + data)) 4)"; printf 'WAVEfmt '
    printf "$(le 16 4)$(le 1 2)$(le "$3" 2)$(le "$2" 4)$(le $(($2 * $3 * 2)) 4)$(le $(($3 * 2)) 2)$(le 16 2)"
    printf 'data'; printf "$(le $data 4)"
    head -c $data /dev/zero
  } >"$1"
}
wav "$work/slow.wav" 1 1 16
wav "$work/fast.wav" 2000000000 1 16
expect_error "a WAV file at 1 Hz" "$host" process "$festor" --in "$work/slow.wav" --out "$work/x.wav"
grep -qF "sample rate 1 Hz out of range" "$work/err" || { echo "FAIL: 1 Hz: $(cat "$work/err")"; failures=$((failures + 1)); }
expect_error "a WAV file at 2 GHz" "$host" process "$festor" --in "$work/fast.wav" --out "$work/x.wav"
mkfifo "$work/fifo"
expect_error "a FIFO as input" "$host" process "$festor" --in "$work/fifo" --out "$work/x.wav"
# The input is read while the output is written: an output over it is refused, the input kept.
cp "$work/f.wav" "$work/same.wav"
ln -s same.wav "$work/same-link.wav"
expect_error "--out over the input" "$host" process "$festor" --in "$work/same.wav" --out "$work/same-link.wav"
cmp -s "$work/f.wav" "$work/same.wav" || { echo "FAIL: --out over the input changed it"; failures=$((failures + 1)); }
# A run that fails while it writes (here past a file size limit) keeps the file --out named, and
# an --out that is not a regular file is refused before it is opened.
printf 'kept' >"$work/kept.wav"
(trap '' XFSZ; ulimit -f 64; exec "$host" process "$festor" --seconds 5 --out "$work/kept.wav") >/dev/null 2>"$work/err" &&
  { echo "FAIL: a write past the size limit succeeded"; failures=$((failures + 1)); }
[ "$(cat "$work/kept.wav")" = kept ] || { echo "FAIL: a failed run lost the file at --out"; failures=$((failures + 1)); }
[ -e "$work/kept.wav.tmp" ] && { echo "FAIL: a failed run left its partial file"; failures=$((failures + 1)); }
mkfifo "$work/out-fifo"
expect_error "a FIFO as output" timeout 20 "$host" process "$festor" --out "$work/out-fifo"

# What is dropped or ignored is said on stderr, and the job still runs.
expect_note() { # description, expected stderr line, command...
  local what=$1 line=$2
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if [ $status -ne 0 ] || [ "$(cat "$work/err")" != "$line" ]; then
    echo "FAIL: $what: status $status, stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}
wav "$work/quad.wav" 48000 4 480
expect_note "extra input channels" "orvex-host: $work/quad.wav has 4 channels and the effect takes 1: channels 2 to 4 are dropped" \
  "$host" process "$festor" --in "$work/quad.wav" --out "$work/x.wav"
wav "$work/mono.wav" 48000 1 480
expect_note "fewer input channels" "orvex-host: $work/mono.wav has 1 channel and the effect takes 2: channel 2 is filled with silence" \
  "$host" process "$bundles/Dessip.aaxplugin" --in "$work/mono.wav" --out "$work/x.wav"
expect_note "a control change past the end" "orvex-host: --cc at sample 96000 is past the end (48000 frames) and is not sent" \
  "$host" process "$festor" --out "$work/x.wav" --cc 1:7:127@96000

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "orvex-host command line: all checks passed"
