#!/usr/bin/env bash
# Builds the release configuration and runs the main job: every bundle loaded in the host,
# described, and a test signal (or the WAV files given) processed into out/.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
jobs=$(nproc)

scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF
cmake --build build/release -j "$jobs"

host=build/release/host/orvex-host
if [ -x scripts/main-job.sh ] && [ -x "$host" ]; then
  exec scripts/main-job.sh "$host" build/release/bundles "$@"
fi

echo "run.sh: built the framework libraries in build/release:"
find build/release -maxdepth 3 \( -name '*.so' -o -name '*.a' -o -name '*.aaxplugin' \) -printf '  %p\n' || true
echo "run.sh: there are no bundles and no host yet, so there is no main job to run."
