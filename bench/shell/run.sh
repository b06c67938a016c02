#!/bin/bash
# The desktop shell's five benchmarks. Prints the figures and exits 0.
#
# The shell is measured in a build of its own whose allow-list points at 127.0.0.1:18787, so
# the download benchmark's local server never collides with a stand-in service on 8787.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/build/bench-shell"
dist="${VELKO_DIST_DIR:-$root/dist}"
port=18787
mkdir -p "$out"

echo "== desktop shell benchmarks =="
if [ ! -f "$dist/index.html" ]; then
    echo "no built interface at $dist: run npm run build first"
    exit 0
fi

if [ ! -x "$out/reference_window" ] || [ "$here/reference_window.cpp" -nt "$out/reference_window" ]; then
    read -ra webkit_flags < <(pkg-config --cflags --libs webkitgtk-6.0 gtk4)
    g++ -std=c++20 -O2 -o "$out/reference_window" "$here/reference_window.cpp" "${webkit_flags[@]}" ||
        { echo "reference window did not build"; exit 0; }
fi

shell=$("$root/bench/shared/build_shell.sh" "$out" "$port" "$dist" music.velko.bench) || exit 0

run_x() { xvfb-run -a -s "-screen 0 1280x800x24" "$@" 2>/dev/null | grep -v '^$'; }

echo "-- cold start to first paint, resident memory (shell vs reference window loading dist/ from disk)"
run_x node "$here/startup_memory.mjs" --shell "$shell" --reference "$out/reference_window" --dist "$dist" --runs "${VELKO_BENCH_RUNS:-5}"
echo "-- signed-in start (shell vs reference window checking the session with the page's own fetch)"
run_x node "$here/signed_in_start.mjs" --shell "$shell" --reference "$out/reference_window" \
    --service "$root/build/service/velko-service" --dist "$dist" --port "$port" --runs "${VELKO_BENCH_RUNS:-5}"
echo "-- download throughput"
run_x node "$here/throughput.mjs" --shell "$shell" --dist "$dist" --port "$port" --runs "${VELKO_BENCH_RUNS:-5}"
echo "-- executable size"
"$here/size.sh" "$shell"
exit 0
