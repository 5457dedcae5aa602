#!/usr/bin/env bash
# Checks every #include "..." or <...> of a project header against the layer table of
# cmake/OrvexLayers.cmake: a file may include headers of its own library, of the libraries below
# it, and the interface headers the table lists for it. Prints one line per violation (file, line,
# the header, the rule) and exits 1 when there is one; exits 2 when the table cannot be read.
#
#   scripts/check-layers.sh [ROOT]     ROOT defaults to the source tree holding this script.
set -euo pipefail

root=$(readlink -f "${1:-$(dirname "$(readlink -f "$0")")/..}")
cd "$root"

if ! table=$(cmake -DORVEX_PRINT_LAYERS=1 -P cmake/OrvexLayers.cmake 2>&1); then
    echo "check-layers: cannot read cmake/OrvexLayers.cmake:" >&2
    echo "$table" >&2
    exit 2
fi

folders=$(printf '%s\n' "$table" | awk -F'|' 'NF == 4 { print $2 }')
existing=()
for folder in $folders; do
    [ -d "$folder" ] && existing+=("$folder")
done

# Every file of the tree (to resolve includes), then every include line of the layers' files.
{
    printf '%s\n' "$table" | awk -F'|' 'NF == 4 { print "L|" $0 }'
    find . -path ./build -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./|F|'
    if [ ${#existing[@]} -gt 0 ]; then
        grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' --include='*.cxx' \
            '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${existing[@]}" | sed 's|^|I|' || true
    fi
} | awk '
function owner(path,    best, bestlen, i, f) {
    best = ""; bestlen = 0
    for (i = 1; i <= nlayers; i++) {
        f = folder[i]
        if ((path == f || index(path, f "/") == 1) && length(f) > bestlen) { best = lib[i]; bestlen = length(f) }
    }
    return best
}
function normalise(path,    n, parts, out, i, k) {
    n = split(path, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        out[++k] = parts[i]
    }
    path = ""
    for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
    return path
}
/^L\|/ {
    split(substr($0, 3), f, "|")
    nlayers++; lib[nlayers] = f[1]; folder[nlayers] = f[2]; index_of[f[1]] = nlayers
    n = split(f[3], below, " "); for (i = 1; i <= n; i++) allowed[f[1], below[i]] = 1
    allowedtext[f[1]] = f[3]
    n = split(f[4], ifs, " ")
    for (i = 1; i <= n; i++) { interface[f[1], ifs[i]] = 1; interfaces[nlayers] = interfaces[nlayers] " " ifs[i] }
    next
}
/^F/ { exists[substr($0, 2)] = 1; next }
/^I/ {
    line = substr($0, 2)
    file = line; sub(/:.*/, "", file)
    rest = substr(line, length(file) + 2)
    lineno = rest; sub(/:.*/, "", lineno)
    text = rest; sub(/^[^:]*:[^#]*#[^a-z]*include[^"<]*/, "", text)
    angled = substr(text, 1, 1) == "<"
    header = substr(text, 2)
    if (angled) sub(/>.*$/, "", header); else sub(/".*$/, "", header)
    # A quoted include is looked up next to its file first; both forms then from the root
    # folder, which is on the include path.
    dir = file; if (dir ~ /\//) sub(/\/[^\/]*$/, "", dir); else dir = "."
    resolved = angled ? "" : normalise(dir "/" header)
    if (!(resolved in exists)) {
        resolved = normalise(header)
        if (!(resolved in exists)) next      # generated, third-party or system
    }
    from = owner(file); to = owner(resolved)
    if (from == "" || from == to) next
    if (to == "") {
        printf "%s:%s: includes \"%s\", which belongs to no layer; %s may use only %s\n", file, lineno, header, from, allowedtext[from]
        bad++; next
    }
    if ((from, to) in allowed || (from, resolved) in interface) next
    printf "%s:%s: includes \"%s\" of %s, which %s may not use: %s may use %s", file, lineno, header, to, from, from, allowedtext[from]
    if (interfaces[index_of[from]] != "") printf " and the interfaces%s", interfaces[index_of[from]]
    printf " (cmake/OrvexLayers.cmake)\n"
    bad++
}
END {
    # An interface that cuts a cycle is a header of pure interfaces: I*.h with no source of its own.
    for (i = 1; i <= nlayers; i++) {
        n = split(interfaces[i], ifs, " ")
        for (k = 1; k <= n; k++) {
            h = ifs[k]; base = h; sub(/^.*\//, "", base); src = h; sub(/\.h$/, ".cpp", src)
            if (!(h in exists)) { printf "cmake/OrvexLayers.cmake: %s lists the interface %s, which does not exist\n", lib[i], h; bad++ }
            else if (base !~ /^I[A-Z0-9]/ || (src in exists)) { printf "cmake/OrvexLayers.cmake: %s lists %s as an interface, but it is not an interface-only header (I*.h without a source)\n", lib[i], h; bad++ }
        }
    }
    if (bad > 0) { printf "check-layers: %d include(s) break the layer table\n", bad; exit 1 }
    printf "check-layers: every include follows the layer table (%d layers)\n", nlayers
}'
