#!/usr/bin/env bash
# Instructions and indirect branches per process callback of each bundle, at 32 and 512 samples,
# counted by callgrind inside the native process procedure only. Each case runs twice, with
# a few and with many callbacks after the same warm-up, the counts zeroed when the measured
# callbacks start; the difference divided by the extra callbacks is the warm, steady cost of one
# callback, independent of the machine's load. (Where the host's buffers lie in memory can move
# a figure by a branch or two: the kernels' overlap test takes one more comparison when the
# input lies below the output.)
#
#   bench/callback_instructions.sh [BUILD_DIR]   (a Release build with -DORVEX_BUILD_BENCH=ON;
#                                                 default build/bench)
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
build=${1:-build/bench}
driver=$build/bench/callback_driver
bundles=$build/bundles
[ -x "$driver" ] || { echo "callback_instructions.sh: no $driver (build target callback_driver)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "callback_instructions.sh: valgrind is not installed" >&2; exit 1; }
few=20
many=220
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Total Ir and Bi collected inside the process procedure for one run.
count() {
  local out=$work/callgrind.$1.$2.$3
  valgrind --tool=callgrind --branch-sim=yes --collect-atstart=no \
    --toggle-collect='*AlgorithmProcessProc*' --zero-before=MeasuredCallbacksStart --callgrind-out-file="$out" \
    "$driver" "$bundles" "$1" "$2" "$3" >/dev/null 2>"$work/log" ||
    { cat "$work/log" >&2; exit 1; }
  # The totals line lists the events in the order of the "events:" line.
  awk '/^events:/ { for (i = 2; i <= NF; ++i) at[$i] = i - 1 }
       /^totals:/ { print $(at["Ir"] + 1), $(at["Bi"] + 1) }' "$out"
}

printf '%-8s %6s %14s %20s\n' bundle block instructions "indirect branches"
for bundle in Festor Dessip Corvane Ambrel; do
  for block in 32 512; do
    read -r ir1 bi1 < <(count "$bundle" "$block" $few)
    read -r ir2 bi2 < <(count "$bundle" "$block" $many)
    awk -v b="$bundle" -v n="$block" -v i1="$ir1" -v i2="$ir2" -v j1="$bi1" -v j2="$bi2" -v k=$((many - few)) \
      'BEGIN { printf "%-8s %6d %14.1f %20.1f\n", b, n, (i2 - i1) / k, (j2 - j1) / k }'
  done
done
