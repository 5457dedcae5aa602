#!/usr/bin/env bash
# Tests of scripts/check-layers.sh on scratch trees that carry the real layer table, with one
# interface header added to it (the real table lists none).
#   check-layers-tests.sh SOURCE_ROOT
set -uo pipefail
source_root=$(readlink -f "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A tree with the table and the checker, and one header in core/ and one in datamodel/.
make_tree() {
    local tree=$1
    mkdir -p "$tree/cmake" "$tree/scripts" "$tree/core" "$tree/datamodel" "$tree/graphics"
    cp "$source_root/cmake/OrvexLayers.cmake" "$tree/cmake/"
    sed -i -E 's#^(orvex_layer\(orvex_datamodel +datamodel +DEPENDS orvex_math)#\1 INTERFACES graphics/I2DGraphics.h#' \
        "$tree/cmake/OrvexLayers.cmake"
    grep -q 'INTERFACES graphics/I2DGraphics.h' "$tree/cmake/OrvexLayers.cmake" ||
        { echo "FAIL: the scratch table has no datamodel line to add an interface to"; exit 1; }
    cp "$source_root/scripts/check-layers.sh" "$tree/scripts/"
    printf '#pragma once\nstruct CCoreThing {};\n' > "$tree/core/CCoreThing.h"
    printf '#pragma once\n#include "core/CCoreThing.h"\nstruct CModelThing {};\n' > "$tree/datamodel/CModelThing.h"
    printf '#pragma once\nclass I2DGraphics;\n' > "$tree/graphics/I2DGraphics.h"
}

# 1. Includes that point down, at the own folder, at a listed interface, and at headers that are
#    not in the tree (generated, third-party) all pass.
tree=$scratch/clean
make_tree "$tree"
printf '#include "CModelThing.h"\n#include "graphics/I2DGraphics.h"\n#include "FormulaLexer.h"\n#include <vector>\n' \
    > "$tree/datamodel/CUser.cpp"
out=$("$tree/scripts/check-layers.sh" "$tree" 2>&1); rc=$?
[ $rc -eq 0 ] || fail "a clean tree is refused (exit $rc): $out"

# 2. An include from core/ up into datamodel/ fails, naming the file, the line and the rule.
tree=$scratch/upward
make_tree "$tree"
printf '#pragma once\n\n#include "datamodel/CModelThing.h"\n' > "$tree/core/CBad.h"
out=$("$tree/scripts/check-layers.sh" "$tree" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "an upward include exits $rc, not 1"
echo "$out" | grep -q '^core/CBad.h:3: includes "datamodel/CModelThing.h" of orvex_datamodel, which orvex_core may not use' ||
    fail "the violation does not name file, line and rule: $out"

# 3. A relative include that climbs out of its folder is resolved and checked too.
tree=$scratch/relative
make_tree "$tree"
printf '#include "../datamodel/CModelThing.h"\n' > "$tree/core/CBad.cpp"
out=$("$tree/scripts/check-layers.sh" "$tree" 2>&1); rc=$?
[ $rc -eq 1 ] && echo "$out" | grep -q '^core/CBad.cpp:1:' || fail "a relative upward include passes: $out"

# 4. A header of another library that is not listed as an interface is refused, even next to a
#    listed one.
tree=$scratch/unlisted
make_tree "$tree"
printf '#pragma once\nclass CDrawer {};\n' > "$tree/graphics/CDrawer.h"
printf '#include "graphics/CDrawer.h"\n' > "$tree/datamodel/CUser.cpp"
out=$("$tree/scripts/check-layers.sh" "$tree" 2>&1); rc=$?
[ $rc -eq 1 ] && echo "$out" | grep -q 'datamodel/CUser.cpp:1:.*and the interfaces graphics/I2DGraphics.h' ||
    fail "an unlisted header of a higher library passes: $out"

# 5. A listed interface that has a source of its own is no interface.
tree=$scratch/notinterface
make_tree "$tree"
printf 'int x;\n' > "$tree/graphics/I2DGraphics.cpp"
out=$("$tree/scripts/check-layers.sh" "$tree" 2>&1); rc=$?
[ $rc -eq 1 ] && echo "$out" | grep -q 'not an interface-only header' || fail "an interface with a source passes: $out"

# 6. The root folder is on the include path, so an include in angle brackets of a project header
#    is checked as well; one of a header outside the tree is not.
tree=$scratch/angled
make_tree "$tree"
printf '#include <vector>\n#include <sys/stat.h>\n#include <datamodel/CModelThing.h> // "x"\n' > "$tree/core/CBad.cpp"
out=$("$tree/scripts/check-layers.sh" "$tree" 2>&1); rc=$?
[ $rc -eq 1 ] && echo "$out" | grep -q '^core/CBad.cpp:3: includes "datamodel/CModelThing.h" of orvex_datamodel' ||
    fail "an upward include in angle brackets passes: $out"

# 7. The real table lets no library include a header of a library above it, and the real tree
#    follows its table.
listed=$(cmake -DORVEX_PRINT_LAYERS=1 -P "$source_root/cmake/OrvexLayers.cmake" 2>&1 | awk -F'|' 'NF == 4 && $4 != "" { print $1 ": " $4 }')
[ -z "$listed" ] || fail "the layer table lists upward interface headers: $listed"
out=$("$source_root/scripts/check-layers.sh" "$source_root" 2>&1); rc=$?
[ $rc -eq 0 ] || fail "the source tree breaks the layer table: $out"

if [ $failures -gt 0 ]; then
    echo "check-layers tests: $failures failed"
    exit 1
fi
echo "check-layers tests: all passed"
