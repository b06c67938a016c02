#!/bin/bash
# Builds the desktop shell for a benchmark, with an allow-list of its own loopback origin, so that
# the benchmark's service never collides with a stand-in on the usual port.
#
#   bench/shared/build_shell.sh OUT_DIR PORT DIST_DIR BUNDLE_ID
# Prints the executable's path; on failure prints why (with the log's place) and exits 1.
set -u
out=$1 port=$2 dist=$3 bundle=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
origin="http://127.0.0.1:$port"
mkdir -p "$out"
if ! cmake -S "$root/shell" -B "$out/shell" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKO_BUILD_TESTS=OFF \
    -DVELKO_DIST_DIR="$dist" -DVELKO_API_ORIGIN="$origin" -DVELKO_UPLOAD_ORIGIN="$origin" \
    -DVELKO_STREAM_ORIGIN="$origin" -DVELKO_DESKTOP_API_BASE="$origin/api" -DVELKO_WEB_ORIGIN="$origin" \
    -DVELKO_BUNDLE_ID="$bundle" > "$out/configure.log" 2>&1; then
    echo "shell was not configured (see $out/configure.log)" >&2; exit 1
fi
if ! cmake --build "$out/shell" -j"${VELKO_JOBS:-2}" --target velko-music > "$out/build.log" 2>&1; then
    echo "shell did not build (see $out/build.log)" >&2; exit 1
fi
echo "$out/shell/velko-music"
