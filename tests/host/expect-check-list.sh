#!/usr/bin/env bash
# The checks that `orvex-host validate --help` names are the ones CTest runs one by one over
# the four deliverables: a check added to the tool without its tests fails here.
# Usage: expect-check-list.sh HOST CHECK...
set -uo pipefail
host=$1
shift
listed=$("$host" validate --help | sed -n '/^  Checks, by the names/,$p' | tail -n +2 |
  sed -e 's/^    //' -e 's/ (once, over all bundles)$//')
expected=$(printf '%s\n' "$@")
if [ "$listed" != "$expected" ]; then
  echo "FAIL: validate --help lists"
  echo "$listed"
  echo "but the tests run"
  echo "$expected"
  exit 1
fi
echo "the $# checks of validate --help each run over the four bundles"
