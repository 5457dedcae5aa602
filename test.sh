#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them all,
# then runs the tests labelled `threads` again under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
start=$SECONDS
jobs=$(nproc)

scripts/install-deps.sh

cmake -S . -B build/test -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
  -DORVEX_SANITIZER="address;undefined" -DORVEX_WERROR=ON
cmake --build build/test -j "$jobs"
(cd build/test && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs" --timeout 300)

if [ "${ORVEX_SKIP_TSAN:-0}" != 1 ]; then
  cmake -S . -B build/tsan -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
    -DORVEX_SANITIZER=thread -DORVEX_WERROR=ON
  cmake --build build/tsan -j "$jobs"
  (cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" -L threads --timeout 300)
fi

echo "test.sh: all tests passed in $((SECONDS - start)) s"
