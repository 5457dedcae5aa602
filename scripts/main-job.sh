#!/usr/bin/env bash
# The main job: every bundle loaded in the host, described, and a test signal (or each WAV file
# given) processed into out/. Usage: main-job.sh HOST BUNDLES_DIR [IN.wav]...
set -euo pipefail
host=$1
bundles=$2
shift 2
mkdir -p out
status=0
for bundle in "$bundles"/*.aaxplugin; do
  [ -d "$bundle" ] || continue
  name=$(basename "$bundle" .aaxplugin)
  echo "== $name: describe"
  "$host" describe "$bundle" || status=1
  if [ $# -eq 0 ]; then
    echo "== $name: process the test signal into out/$name.wav"
    "$host" process "$bundle" --out "out/$name.wav" || status=1
  else
    for input in "$@"; do
      output="out/$name-$(basename "$input")"
      echo "== $name: process $input into $output"
      "$host" process "$bundle" --in "$input" --out "$output" || status=1
    done
  fi
done
exit $status
