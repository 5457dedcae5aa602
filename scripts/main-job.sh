#!/usr/bin/env bash
# The main job: every bundle described, the built-in test signal (or the WAV files given)
# processed through it with its gains at -6 dB into out/, its editor rendered to out/<Name>.png
# with the same values, then all four bundles validated.
# usage: scripts/main-job.sh HOST BUNDLES_DIR [IN.wav...]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: scripts/main-job.sh HOST BUNDLES_DIR [IN.wav...]" >&2
  exit 2
fi
host=$1
dir=$2
shift 2
inputs=("$@")
names=(Ambrel Corvane Dessip Festor)
mkdir -p out

bundles=()
for name in "${names[@]}"; do
  bundle="$dir/$name.aaxplugin"
  if [ ! -d "$bundle" ]; then
    echo "main-job: $bundle was not built" >&2
    exit 1
  fi
  bundles+=("$bundle")
done

for name in "${names[@]}"; do
  bundle="$dir/$name.aaxplugin"
  echo "== $name: describe"
  description=$("$host" describe "$bundle")
  printf '%s\n' "$description" | sed 's/^/  /'

  # The gain change: every parameter whose name holds "Gain", set to -6 in its own units.
  sets=()
  while IFS= read -r id; do
    [ -n "$id" ] && sets+=(--set "$id=-6")
  done < <(printf '%s\n' "$description" | awk -F': ' '
    /^parameter\.[0-9]+\.id: / { split($1, key, "."); id[key[2]] = $2 }
    /^parameter\.[0-9]+\.name: / { split($1, key, "."); if ($2 ~ /Gain/) print id[key[2]] }')

  if [ ${#inputs[@]} -eq 0 ]; then
    echo "== $name: process the test signal with ${sets[*]:-no change}"
    "$host" process "$bundle" --out "out/$name.wav" "${sets[@]}" | sed 's/^/  /'
  else
    for input in "${inputs[@]}"; do
      base=$(basename "$input")
      echo "== $name: process $input with ${sets[*]:-no change}"
      "$host" process "$bundle" --in "$input" --out "out/$name-${base%.*}.wav" "${sets[@]}" | sed 's/^/  /'
    done
  fi
  echo "== $name: render the editor with ${sets[*]:-no change}"
  "$host" gui "$bundle" --png "out/$name.png" "${sets[@]}" | sed 's/^/  /'
done

echo "== validate ${names[*]}"
status=0
"$host" validate "${bundles[@]}" > out/validate.txt || status=$?
# The seed (to replay the run), every failure, and the total; the whole report is in out/validate.txt.
grep -E '^(seed: |FAIL |validate: )' out/validate.txt | sed 's/^/  /' || true
echo "  (every check: out/validate.txt)"
if [ "$status" -ne 0 ]; then
  echo "main-job: validation failed" >&2
  exit "$status"
fi
echo "main-job: ${#names[@]} bundles described, processed and rendered into out/ and validated"
