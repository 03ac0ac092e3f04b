#!/usr/bin/env bash
# Runs a package in the engine, or the bundled demo without one. Brings the engine's build up
# to date first (tools/build-engine.sh: missing Debian packages, configuration on the first run,
# then what is out of date), then runs zovengine.
#   ./run.sh [PACKAGE] [ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=$root/build

if [ -z "${DISPLAY:-}" ]; then
    echo "run.sh: zovengine needs an X display, and DISPLAY is not set" >&2
    exit 1
fi

"$root/tools/build-engine.sh" "$build"

if [ $# -eq 0 ]; then
    package=$build/examples/demo.zov
else
    package=$1
    shift
    # The engine works inside its own work folder, so it is given the package's full path.
    [[ $package == /* ]] || package=$PWD/$package
fi
exec "$build/app/zovengine" "$package" "$@"
