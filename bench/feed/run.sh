#!/usr/bin/env bash
# The home feed in headless Chromium against the stand-in's long benchmark feed: cells drawn per move,
# memory after 8 and after 200 posts, frame rate while snapping through them. Needs dist/ and
# build/service. Where the time of a frame goes: node bench/feed/trace.mjs (not run here).
set -euo pipefail
root="${VELKO_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"
node bench/feed/measure.mjs "$@"
