#!/usr/bin/env bash
# Builds what ./run.sh runs and what `cmake --install` installs: the engine, the author's tool
# and the example packages, not the tests or benchmarks. Installs the Debian packages that are
# missing and configures the build on the first run; an up-to-date build takes a moment. The
# progress lines of real work are shown; the whole output goes to a log, shown when it fails.
#   tools/build-engine.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

"$root/tools/install-deps.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "build-engine.sh: configuring the build in $build"
    cmake -S "$root" -B "$build" >/dev/null
fi
log=$build/run-build.log
set +o pipefail
cmake --build "$build" -j"$(nproc)" --target installables 2>&1 | tee "$log" |
    { grep --line-buffered -E '^\[ *[0-9]+%\] (Building|Linking|Packing)' || true; }
status=${PIPESTATUS[0]}
set -o pipefail
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "build-engine.sh: the build failed; its whole output is in $log" >&2
    exit 1
fi
