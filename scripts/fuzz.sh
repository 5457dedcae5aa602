#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...]: builds the fuzz targets with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build/fuzz, then runs each target (all of them by default)
# for SECONDS (default 60) over a working copy of its seed corpus. A run stops at the first
# crash, leak, sanitizer report or broken invariant; the reproducer is saved as
# build/fuzz/artifacts/<target>/crash-* and the script exits non-zero. ORVEX_FUZZ_JOBS (default
# 1, at most 3) runs that many targets at once.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

seconds=${1:-60}
shift || true
jobs=${ORVEX_FUZZ_JOBS:-1}
[ "$jobs" -gt 3 ] && jobs=3

scripts/install-deps.sh --fuzz
clang=${ORVEX_CLANG:-clang}
command -v "$clang++" >/dev/null || { echo "fuzz.sh: $clang++ not found (the fuzz build needs clang)" >&2; exit 2; }

cmake -S . -B build/fuzz -G Ninja \
  -DCMAKE_C_COMPILER="$clang" -DCMAKE_CXX_COMPILER="$clang++" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-g -O1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-g -O1" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" \
  -DORVEX_SANITIZER="address;undefined" -DORVEX_FUZZ=ON -DORVEX_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz -j 3 --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for folder in fuzz/corpus/*/; do targets+=("$(basename "$folder")"); done
fi

run() {
  local target=$1
  local work=build/fuzz/corpus/$target artifacts=build/fuzz/artifacts/$target
  local options=()
  mkdir -p "$work" "$artifacts"
  [ -f "fuzz/$target.dict" ] && options+=("-dict=fuzz/$target.dict")
  # -len_control=0 lets inputs grow to -max_len from the start, so that minutes of fuzzing reach
  # the readers' caps. The readers report refused input on stderr (the formula parser runtime,
  # the XML reader); libFuzzer closes the target's stdout and stderr and keeps its own and the sanitizers' reports.
  local status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/$target" "$work" "fuzz/corpus/$target" "${options[@]}" \
      -max_total_time="$seconds" -max_len=1048576 -len_control=0 -timeout=25 -rss_limit_mb=2048 -close_fd_mask=3 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 >"build/fuzz/$target.log" 2>&1 || status=$?
  local summary
  summary=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "build/fuzz/$target.log" | tail -1 || true)
  local rate
  rate=$(grep -E '^stat::average_exec_per_sec' "build/fuzz/$target.log" | awk '{print $2}' || true)
  if [ $status -eq 0 ]; then
    echo "fuzz.sh: $target: ok, ${rate:-?} exec/s; $summary"
  else
    echo "fuzz.sh: $target: FAILED (see build/fuzz/$target.log; reproducer in $artifacts/)"
  fi
  return $status
}

failed=0
pids=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
exit $failed
