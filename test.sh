#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build inside a private
# desktop session, then the language core again under the address and undefined-behaviour
# sanitizers with the standard library's own checks (the hardened build).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

jobs=$(nproc)
werror=${ZOV_WERROR:-OFF}

cmake -S . -B build -DZOV_WERROR="$werror" >/dev/null
cmake --build build -j"$jobs"
# Window tests need a desktop: a private X server with a window manager.
tools/test-session.sh ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DZOV_WERROR="$werror" -DZOV_SANITIZE=ON -DZOV_HARDENED=ON -DZOV_CORE_ONLY=ON \
    -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
