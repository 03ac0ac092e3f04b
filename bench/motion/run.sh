#!/usr/bin/env bash
# The cost of motion: CPU time of an engine whose window glides without friction (bouncing off
# the screen's edges for ever), and of one whose window was set moving and has come to rest.
#   bench/motion/run.sh [BUILD_DIR] [RUNS]      (default: build, 3)
# The start-up benchmark runs each (its idle_cpu column: CPU time over 5 s, 2 s after the first
# paint), on its own package with the window set moving at the end of "load".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
runs=${2:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package() { # name, friction
    mkdir "$work/$1"
    awk -v f="$2" '/^event.end$/ && ++n == 2 { print "anim.main.sensibility(1)";
        print "anim.main.friction(" f ")"; print "anim.main.speed(3)" } { print }' \
        "$root/bench/startup/package/identity.q" >"$work/$1/identity.q"
}
package gliding 0
package resting 10
for name in gliding resting; do
    echo "== $name"
    "$root/bench/startup/run.sh" "$build" "$runs" "$work/$name"
done
