#!/usr/bin/env bash
# Runs the interpreter workloads in this engine and in tclsh 8.6, side by side.
#   bench/interp/run.sh [BUILD_DIR]      (default: build)
# The draw workload needs a display (the engine's draw command, Tk's photo images): without one
# the script runs itself inside a private desktop session (tools/test-session.sh). In a build of
# the core alone it is left out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench=$build/bench/interp/interp_bench
desktop_bench=$build/bench/interp/desktop_bench
[ -x "$bench" ] || { echo "build first: cmake --build $build --target interp_bench" >&2; exit 1; }
command -v tclsh >/dev/null || { echo "tclsh is needed (apt-get install tcl)" >&2; exit 1; }
if [ -x "$desktop_bench" ] && [ -z "${DISPLAY:-}" ]; then
    exec "$root/tools/test-session.sh" "$0" "$build"
fi

tcl_ms() { # file -> milliseconds and result of [run]
    tclsh <<TCL
source {$1}
set t [time {set r [run]} 1]
puts "[format %.1f [expr {[lindex \$t 0] / 1000.0}]] \$r"
TCL
}

workloads="for_loop:sum str_build:length calls:total while_if:high str_append:length word_count:total"
if [ -x "$desktop_bench" ]; then
    workloads="$workloads draw_rects:pixel"
else
    echo "(no desktop_bench in $build: draw_rects left out)"
fi

printf '%-10s %12s %12s %8s   %s\n' workload engine_ms tcl_ms ratio results
for workload in $workloads; do
    name=${workload%%:*}
    variable=${workload##*:}
    program=$bench
    [ "$name" = draw_rects ] && program=$desktop_bench
    read -r engine_ms engine_result < <("$program" "$here/$name.q" run "$variable")
    read -r tcl_ms tcl_result < <(tcl_ms "$here/$name.tcl")
    ratio=$(awk -v a="$engine_ms" -v b="$tcl_ms" 'BEGIN { printf "%.2f", a / b }')
    printf '%-10s %12s %12s %8s   %s / %s\n' "$name" "$engine_ms" "$tcl_ms" "$ratio" \
        "$engine_result" "$tcl_result"
done
echo "ratio = engine time / Tcl time (below 1 means the engine is faster)"
