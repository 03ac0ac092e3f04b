#!/usr/bin/env bash
# Checks that each folder includes only headers of its own layer or the layers below it, and
# that the core is free of Qt. Prints every include that breaks the rule.
#   tools/check-layers.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Each folder with the folders whose headers it may include (besides its own).
declare -A allowed=(
    [package]=""
    [runtime]=""
    [compiler]="runtime"
    [images]="runtime"
    [host]="runtime images"
    [window]="runtime package images host draw"
    [draw]="runtime package images host"
    [anim]="runtime images host"
    [input]="runtime images host window draw"
    [extern]="runtime host"
    [services]="runtime images host package window draw"
    [menu]="runtime images host"
    [shortcut]="runtime images host"
    [authoring]="runtime compiler package"
    [app]="runtime compiler package images host window draw services authoring anim input extern menu shortcut"
)

# Which folder owns each project header.
declare -A owner=()
for folder in "${!allowed[@]}"; do
    while IFS= read -r header; do
        owner[$(basename "$header")]=$folder
    done < <(find "$folder" -name '*.h')
done

broken=0
for folder in "${!allowed[@]}"; do
    while IFS=: read -r file _ header; do
        header=${header#*\"}
        header=${header%\"*}
        from=${owner[$(basename "$header")]:-}
        [ -z "$from" ] || [ "$from" = "$folder" ] && continue
        if [[ " ${allowed[$folder]} " != *" $from "* ]]; then
            echo "$file includes $header of $from/" >&2
            broken=1
        fi
    done < <(grep -rn '^#include "' "$folder" --include='*.cpp' --include='*.h' || true)
done
if qt=$(grep -rl '#include <Q' package runtime compiler authoring); then
    echo "Qt in the core: $qt" >&2
    broken=1
fi
[ "$broken" -eq 0 ] && echo "layers: every include goes to the same layer or one below"
exit "$broken"
