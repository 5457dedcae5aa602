#!/usr/bin/env bash
# One sound test bundle through the checks named (run quick): every one passes, and each check
# given with a regex passes with a reason that matches it.
# Usage: expect-validation-pass.sh HOST BUNDLE "CHECK;CHECK..." [CHECK REASON_REGEX]...
set -uo pipefail
host=$1
bundle=$2
IFS=';' read -r -a checks <<<"$3"
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config
name=$(basename "$bundle" .aaxplugin)

args=()
for check in "${checks[@]}"; do
  args+=(--check "$check")
done
out=$("$host" validate --quick "${args[@]}" --seed 26 "$bundle")
status=$?
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[ $status -eq 0 ] || fail "exit status $status instead of 0"
for check in "${checks[@]}"; do
  grep -qE "^PASS $name $check: " <<<"$out" || fail "the check \"$check\" did not pass"
done
while [ $# -ge 2 ]; do
  own=$(grep -E "^PASS $name $1: " <<<"$out")
  if ! grep -qE -- "$2" <<<"${own#PASS $name $1: }"; then
    fail "the check \"$1\" passed without saying /$2/"
  fi
  shift 2
done

if [ $failures -ne 0 ]; then
  echo "$out"
  exit 1
fi
grep -E "^PASS " <<<"$out"
