#!/usr/bin/env bash
# Installs what is missing, builds lptsynth with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test on Qt's offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" test

build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLPTSYNTH_SANITIZE=ON -DLPTSYNTH_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# The program as it is installed and packaged: desktop entry, metainfo, man page, .deb.
"$root/scripts/package_test.sh" "$root/build/package"
