#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them all,
# then builds the executables that hold the tests labelled `threads` under ThreadSanitizer and
# runs those tests again. Ends with the time of each phase and the five slowest tests.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
start=$SECONDS
jobs=$(nproc)
phases=()

# phase NAME START: records how long the phase that began at START took.
phase() { phases+=("$(printf '%-34s %6d s' "$1" $((SECONDS - $2)))"); }

# slowest DIR: the five slowest tests of this script's ctest run in DIR, from its output.
slowest() {
  local log=$1/ctest-output.log
  [ -f "$log" ] || return 0
  echo "test.sh: the five slowest tests in $1:"
  awk '/Test +#[0-9]+: / && $NF == "sec" { name = $0; sub(/^.*Test +#[0-9]+: /, "", name); sub(/ .*$/, "", name)
                                            printf "%9.2f s  %s\n", $(NF - 1), name }' "$log" | sort -rn | sed -n 1,5p
}

summary() {
  local rc=$?
  set +e
  echo "test.sh: time of each phase:"
  printf '  %s\n' "${phases[@]}"
  slowest build/test
  [ "${ORVEX_SKIP_TSAN:-0}" = 1 ] || slowest build/tsan
  if [ $rc -eq 0 ]; then
    echo "test.sh: all tests passed in $((SECONDS - start)) s"
  else
    echo "test.sh: failed (exit $rc) after $((SECONDS - start)) s"
  fi
  exit $rc
}
trap summary EXIT

t=$SECONDS
scripts/install-deps.sh
phase "install" $t

# -g1: line tables for the sanitizers' stack traces, at a fraction of full debug information's
# compile time.
flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DORVEX_WERROR=ON)

t=$SECONDS
cmake -S . -B build/test -G Ninja "${flags[@]}" -DORVEX_SANITIZER="address;undefined"
cmake --build build/test -j "$jobs"
phase "configure and build (ASan, UBSan)" $t

t=$SECONDS
rm -f build/test/ctest-output.log build/tsan/ctest-output.log
(cd build/test && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs" --timeout 300 | tee ctest-output.log) || { phase "tests (ASan, UBSan)" $t; exit 1; }
phase "tests (ASan, UBSan)" $t

if [ "${ORVEX_SKIP_TSAN:-0}" != 1 ]; then
  t=$SECONDS
  cmake -S . -B build/tsan -G Ninja "${flags[@]}" -DORVEX_SANITIZER=thread
  cmake --build build/tsan -j "$jobs" --target orvex_threads_tests
  phase "configure and build (TSan)" $t
  t=$SECONDS
  (cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" -L threads --timeout 300 |
     tee ctest-output.log) ||
    { phase "threads tests (TSan)" $t; exit 1; }
  phase "threads tests (TSan)" $t
fi
