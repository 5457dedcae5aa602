#!/usr/bin/env bash
# One faulty bundle through the validation run: the check made for its fault, run in full,
# fails with a reason that names the fault, and every check that cannot see the fault passes
# (those run quick). With --pass, one sound bundle through the checks named (run quick): every
# one passes, and each check given with a regex passes with a reason that matches it.
# --only runs just the checks named (the fault's among them).
# Usage: expect-validation.sh [--limit SECONDS] [--only "CHECK|CHECK..."] HOST BUNDLE CHECK REASON_REGEX
#                             [CHECK_THAT_MAY_ALSO_FAIL...]
#        expect-validation.sh --pass HOST BUNDLE "CHECK;CHECK..." [CHECK REASON_REGEX]...
set -uo pipefail
limit=()
only=()
pass=0
while [ $# -gt 0 ]; do
  case $1 in
    --limit) limit=(--limit "$2"); shift 2 ;;
    --only)
      IFS='|' read -r -a named <<<"$2"
      for check in "${named[@]}"; do
        only+=(--check "$check")
      done
      shift 2 ;;
    --pass) pass=1; shift ;;
    *) break ;;
  esac
done
host=$1
bundle=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config
name=$(basename "$bundle" .aaxplugin)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if [ $pass -eq 1 ]; then
  IFS=';' read -r -a checks <<<"$3"
  shift 3
  args=()
  for check in "${checks[@]}"; do
    args+=(--check "$check")
  done
  out=$("$host" validate --quick "${args[@]}" --seed 26 "$bundle")
  [ $? -eq 0 ] || fail "exit status not 0"
  for check in "${checks[@]}"; do
    grep -qE "^PASS $name $check: " <<<"$out" || fail "the check \"$check\" did not pass"
  done
  while [ $# -ge 2 ]; do
    own=$(grep -E "^PASS $name $1: " <<<"$out")
    grep -qE -- "$2" <<<"${own#PASS $name $1: }" || fail "the check \"$1\" passed without saying /$2/"
    shift 2
  done
  if [ $failures -ne 0 ]; then
    echo "$out"
    exit 1
  fi
  grep -E "^PASS " <<<"$out"
  exit 0
fi

check=$3
reason=$4
shift 4
out=$("$host" validate --full "$check" "${limit[@]}" "${only[@]}" --seed 26 "$bundle")
status=$?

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
