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
expect_line "$out" "editor: none"

out=$("$host" process "$festor" --out "$work/f.wav" --set Gain=6 --seconds 0.5) || { echo "FAIL: process"; failures=$((failures + 1)); }
expect_line "$out" "in.0.peak: 0.251188636"
expect_line "$out" "out.0.peak: 0.501187265"
out=$("$host" process "$festor" --in "$work/f.wav" --out "$work/g.wav" --set Gain=-6) || { echo "FAIL: process --in"; failures=$((failures + 1)); }
expect_line "$out" "in.0.peak: 0.501187265"
expect_line "$out" "frames: 24000"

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
expect_error "unknown subcommand" "$host" frobnicate
expect_error "bad block size" "$host" process "$festor" --out "$work/x.wav" --block 0

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "orvex-host command line: all checks passed"
