#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs to run a package on a
# double click: the programs, the launcher and the file type, and that the desktop's own tools
# read the two data files as meant (when those tools are installed).
#   install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for program in zovengine zov; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
"$prefix/bin/zov" --help >/dev/null || fail "the installed zov does not run"

launcher=$prefix/share/applications/zovengine.desktop
if [ -f "$launcher" ]; then
    grep -qx 'Exec=zovengine %f' "$launcher" || fail "the launcher does not run zovengine on the file"
    grep -qx 'MimeType=application/x-zov-package;' "$launcher" ||
        fail "the launcher does not claim application/x-zov-package"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$launcher" || fail "desktop-file-validate rejects the launcher"
    fi
    if command -v update-desktop-database >/dev/null; then
        update-desktop-database "$prefix/share/applications"
        grep -qx 'application/x-zov-package=zovengine.desktop;' \
            "$prefix/share/applications/mimeinfo.cache" ||
            fail "update-desktop-database does not tie packages to the launcher"
    fi
else
    fail "share/applications/zovengine.desktop is not installed"
fi

file_type=$prefix/share/mime/packages/zovengine.xml
if [ -f "$file_type" ]; then
    if command -v update-mime-database >/dev/null; then
        # With the prefix in the data path, the tool does not warn that it is outside it.
        XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime"
        grep -q '^[0-9]*:application/x-zov-package:\*\.zov$' "$prefix/share/mime/globs2" ||
            fail "update-mime-database does not name *.zov files application/x-zov-package"
    else
        grep -q '<glob pattern="\*\.zov"/>' "$file_type" || fail "the file type has no *.zov glob"
    fi
else
    fail "share/mime/packages/zovengine.xml is not installed"
fi

demo=$prefix/share/zovengine/examples/demo.zov
if [ -f "$demo" ]; then
    "$prefix/bin/zov" info "$demo" | grep -q '^package id: *ZOVENGINEDEMO001$' ||
        fail "the installed demo package cannot be read"
else
    fail "share/zovengine/examples/demo.zov is not installed"
fi

[ "$failures" -eq 0 ] && echo "install layout: all checks passed"
exit $((failures > 0))
