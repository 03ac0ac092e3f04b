#!/usr/bin/env bash
# Runs a command inside a private desktop session for window tests: an X server (Xvfb, with
# RANDR) with a window manager (openbox) and a private XDG_RUNTIME_DIR. Every helper started
# here is stopped by its PID when the command ends; the command's exit status is returned.
#   tools/test-session.sh [--compositor] [--tray] COMMAND [ARGUMENTS...]
#     --compositor  a compositing manager (xcompmgr), for translucent windows
#     --tray        a system tray (trayer, docked at the bottom edge), for tray icons
set -uo pipefail

compositor=false
tray=false
while [ $# -gt 0 ]; do
    case "$1" in
    --compositor) compositor=true ;;
    --tray) tray=true ;;
    *) break ;;
    esac
    shift
done

runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$runtime_dir"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the descriptor.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 +extension RANDR -nolisten tcp \
    >"$runtime_dir/xvfb.log" 2>&1 &
pids+=($!)
display=""
# A first start on a cold machine can take several seconds (keymap compiling, fonts).
for _ in $(seq 1 600); do
    if read -r -t 0.1 -u "$display_fd" display && [ -n "$display" ]; then break; fi
done
exec {display_fd}<&-
if [ -z "$display" ]; then
    echo "test-session: the X server did not start" >&2
    cat "$runtime_dir/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"
export XDG_RUNTIME_DIR="$runtime_dir"

if command -v openbox >/dev/null; then
    openbox >"$runtime_dir/openbox.log" 2>&1 &
    pids+=($!)
    sleep 0.3
fi
if $compositor; then
    xcompmgr >"$runtime_dir/xcompmgr.log" 2>&1 &
    pids+=($!)
fi
if $tray; then
    trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel \
        --height 24 --SetDockType true --SetPartialStrut true >"$runtime_dir/trayer.log" 2>&1 &
    pids+=($!)
fi
$compositor || $tray && sleep 0.3

"$@"
