#!/bin/bash
# Size of the shell's executable without its asset table: the file size less the bytes of the
# compiled-in table arrays, with and without debug information.
set -u
exe=${1:?usage: size.sh <velko-music>}
[ -x "$exe" ] || { echo "executable size: $exe not built"; exit 0; }
table_bytes() {
    nm -S -t d "$1" 2>/dev/null | awk '$4 ~ /velko_asset_[0-9]+E?$/ { sum += $2 } END { print sum + 0 }'
}
total=$(stat -c %s "$exe")
assets=$(table_bytes "$exe")
stripped=$(mktemp)
strip -o "$stripped" "$exe"
stripped_total=$(stat -c %s "$stripped")
rm -f "$stripped"
kib() { awk -v b="$1" 'BEGIN { printf "%.1f KiB", b / 1024 }'; }
echo "executable size: $(kib "$total") as built, asset table $(kib "$assets")"
echo "executable size without the asset table: $(kib $((total - assets))) as built (with debug information), $(kib $((stripped_total - assets))) stripped"
