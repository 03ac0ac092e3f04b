#!/usr/bin/env bash
# Runs a package in the engine, or the bundled demo without one. Installs the Debian packages
# that are missing, configures the build on the first run and brings it up to date (CMake
# decides what is out of date; an up-to-date build takes a moment), then runs zovengine.
#   ./run.sh [PACKAGE] [ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=$root/build

if [ -z "${DISPLAY:-}" ]; then
    echo "run.sh: zovengine needs an X display, and DISPLAY is not set" >&2
    exit 1
fi

"$root/tools/install-deps.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "run.sh: configuring the build in $build"
    cmake -S "$root" -B "$build" >/dev/null
fi
# Only the engine and the demo: the tests and benchmarks are built by ./test.sh. The progress
# lines of real work are shown; the whole output goes to a log, shown when the build fails.
log=$build/run-build.log
set +o pipefail
cmake --build "$build" -j"$(nproc)" --target zovengine demo_package 2>&1 | tee "$log" |
    { grep --line-buffered -E '^\[ *[0-9]+%\] (Building|Linking|Packing)' || true; }
status=${PIPESTATUS[0]}
set -o pipefail
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "run.sh: the build failed; its whole output is in $log" >&2
    exit 1
fi

if [ $# -eq 0 ]; then
    package=$build/examples/demo.zov
else
    package=$1
    shift
    # The engine works inside its own work folder, so it is given the package's full path.
    [[ $package == /* ]] || package=$PWD/$package
fi
exec "$build/engine/startup/zovengine" "$package" "$@"
