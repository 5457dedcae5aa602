#!/usr/bin/env bash
# One faulty bundle through the validation run: the check made for its fault, run in full,
# fails with a reason that names the fault, and every check that cannot see the fault passes
# (those run quick; with --only, the check alone runs).
# Usage: expect-validation.sh [--limit SECONDS] [--only] HOST BUNDLE CHECK REASON_REGEX
#                             [CHECK_THAT_MAY_ALSO_FAIL...]
set -uo pipefail
options=()
only=0
if [ "$1" = "--limit" ]; then
  options=(--limit "$2")
  shift 2
fi
if [ "$1" = "--only" ]; then
  only=1
  shift
fi
host=$1
bundle=$2
check=$3
reason=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config
name=$(basename "$bundle" .aaxplugin)

[ $only -eq 1 ] && options+=(--check "$check")
out=$("$host" validate --full "$check" "${options[@]}" --seed 26 "$bundle")
status=$?
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[ $status -eq 1 ] || fail "exit status $status instead of 1"
own=$(grep -E "^FAIL $name $check: " <<<"$out")
if [ -z "$own" ]; then
  fail "the check \"$check\" did not fail"
elif ! grep -qE -- "$reason" <<<"${own#FAIL $name $check: }"; then
  fail "the check \"$check\" failed without naming the fault (wanted /$reason/)"
fi
while IFS= read -r line; do
  failed=${line#FAIL }
  failed=${failed#"$name "}
  failed=${failed#all bundles }
  failed=${failed%%: *}
  [ "$failed" = "$check" ] && continue
  allowed=0
  for other in "$@"; do
    [ "$failed" = "$other" ] && allowed=1
  done
  [ $allowed -eq 1 ] || fail "the check \"$failed\", which cannot see the fault, failed"
done < <(grep -E '^FAIL ' <<<"$out")

if [ $failures -ne 0 ]; then
  echo "$out"
  exit 1
fi
echo "$name: \"$check\" caught it: ${own#FAIL $name $check: }"
