#!/usr/bin/env bash
# Instructions and indirect branches per process callback of each bundle, at 32 and 512 samples,
# counted by callgrind inside the native process procedure only. Each case runs twice, with
# a few and with many callbacks after the same warm-up, the counts zeroed when the measured
# callbacks start; the difference divided by the extra callbacks is the warm, steady cost of one
# callback, independent of the machine's load. (Where the host's buffers lie in memory can move a
# figure by a branch or two: the kernels' overlap test takes one more comparison when the input
# lies below the output.) A third run counts the atomic read-modify-write instructions executed
# in its measured callbacks, which a steady callback must not perform.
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

# Executions per instruction of a callgrind file made with --dump-instr=yes, self costs only:
# one "object address count" line per executed instruction (addresses in decimal).
executed='
function hex(s,   i, v) {
  v = 0
  for (i = 3; i <= length(s); ++i) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return v
}
function addr(tok) {
  if (tok ~ /^0x/) return hex(tok)
  if (tok ~ /^\+/) return last + substr(tok, 2)
  if (tok ~ /^-/) return last - substr(tok, 2)
  return last
}
/^ob=/ {
  id = $1; sub(/^ob=/, "", id)
  if (NF > 1) { path = $0; sub(/^ob=\([0-9]+\) /, "", path); objects[id] = path }
  object = objects[id]; next
}
/^cob=/ { c = $1; sub(/^cob=/, "", c); if (NF > 1) { p = $0; sub(/^cob=\([0-9]+\) /, "", p); objects[c] = p }; next }
/^calls=/ { skip = 1; next }
/^(0x[0-9a-f]+|[+-][0-9]+|\*) / {
  a = addr($1); last = a
  if (skip) { skip = 0; next }
  count[object SUBSEP a] += $3
  next
}
END { for (k in count) { split(k, part, SUBSEP); printf "%s %.0f %.0f\n", part[1], part[2], count[k] } }'

# Atomic read-modify-writes (lock-prefixed instructions, and xchg with a memory operand, which
# locks; a register xchg such as the padding "xchg %ax,%ax" does not) executed inside the process
# procedure over the measured callbacks of one run.
atomics() {
  local out=$work/callgrind.atomics
  valgrind --tool=callgrind --dump-instr=yes --collect-atstart=no \
    --toggle-collect='*AlgorithmProcessProc*' --zero-before=MeasuredCallbacksStart --callgrind-out-file="$out" \
    "$driver" "$bundles" "$1" "$2" "$3" >/dev/null 2>"$work/log" ||
    { cat "$work/log" >&2; exit 1; }
  awk "$executed" "$out" >"$work/executed"
  : >"$work/locked"
  cut -d' ' -f1 "$work/executed" | sort -u | while read -r object; do
    [ -f "$object" ] || continue
    objdump -d --no-show-raw-insn "$object" 2>/dev/null |
      awk -v o="$object" 'function hex(s, i, v) { v = 0; for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
        /^ +[0-9a-f]+:\t(lock |xchg[a-z]* .*\()/ { a = $1; sub(/:$/, "", a); print o, hex(a) }' >>"$work/locked"
  done
  awk 'FNR == NR { locked[$1 " " $2] = 1; next } ($1 " " $2) in locked { n += $3 } END { print n + 0 }' \
    "$work/locked" "$work/executed"
}

printf '%-8s %6s %14s %20s %16s\n' bundle block instructions "indirect branches" "atomic RMW"
for bundle in Festor Dessip Corvane Ambrel; do
  for block in 32 512; do
    read -r ir1 bi1 < <(count "$bundle" "$block" $few)
    read -r ir2 bi2 < <(count "$bundle" "$block" $many)
    rmw=$(atomics "$bundle" "$block" $many)
    awk -v b="$bundle" -v n="$block" -v i1="$ir1" -v i2="$ir2" -v j1="$bi1" -v j2="$bi2" -v k=$((many - few)) \
      -v r="$rmw" -v m=$many \
      'BEGIN { printf "%-8s %6d %14.1f %20.1f %10d in %d\n", b, n, (i2 - i1) / k, (j2 - j1) / k, r, m }'
  done
done
