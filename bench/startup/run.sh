#!/usr/bin/env bash
# Start-up time, first paint, idle memory and idle CPU of the engine: 10 runs and their medians.
#   bench/startup/run.sh [BUILD_DIR] [RUNS] [PACKAGE_SOURCE]
# (default: build, 10 runs, bench/startup/package: a folder whose identity.q is packed and run)
# Without a display it runs itself inside a private desktop session (tools/test-session.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-10}
source_folder=$(cd "${3:-$here/package}" && pwd)
engine=$build/app/zovengine
zov=$build/tools/zov/zov
for program in "$engine" "$zov"; do
    [ -x "$program" ] || { echo "build first: cmake --build $build" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}" ]; then
    exec "$root/tools/test-session.sh" "$0" "$build" "$runs" "$source_folder"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/package"
cp "$source_folder/identity.q" "$work/package/"
"$zov" build "$work/package" -o "$work/startup.zov" >/dev/null
python3 "$here/startup_bench.py" "$engine" "$work/startup.zov" "$runs"
