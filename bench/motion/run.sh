#!/usr/bin/env bash
# The cost of motion: CPU time of an engine whose window glides without friction (bouncing off
# the screen's edges for ever), and of one whose window was thrown and has come to rest.
#   bench/motion/run.sh [BUILD_DIR] [RUNS]      (default: build, 3)
# Measured from outside by bench/startup/startup_bench.py (its idle_cpu column: CPU time over 5 s,
# 2 s after the first paint). Without a display it runs inside a private desktop session.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
engine=$build/app/zovengine
zov=$build/tools/zov/zov
for program in "$engine" "$zov"; do
    [ -x "$program" ] || { echo "build first: cmake --build $build" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}" ]; then
    exec "$root/tools/test-session.sh" "$0" "$build" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The start-up benchmark's package, its window set moving at the end of "load".
package() { # name, friction
    mkdir "$work/$1"
    sed 's/^event.end$/__END__/' "$root/bench/startup/package/identity.q" |
        awk -v f="$2" '/__END__/ && ++n == 2 { print "anim.main.sensibility(1)";
            print "anim.main.friction(" f ")"; print "anim.main.speed(3)" } { print }' |
        sed 's/^__END__$/event.end/' >"$work/$1/identity.q"
    "$zov" build "$work/$1" -o "$work/$1.zov" >/dev/null
}
package gliding 0
package resting 10
for name in gliding resting; do
    echo "== $name"
    python3 "$root/bench/startup/startup_bench.py" "$engine" "$work/$name.zov" "$runs"
done
