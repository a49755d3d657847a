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

# The program as it is installed and packaged: desktop entry, metainfo, man page, .deb, and the
# package installed, purged and installed again.
"$root/scripts/package_test.sh" "$root/build/package"

# The Raspberry Pi's 32-bit package, built with the cross toolchain: its Qt-free tests and a rigctl
# session with the packaged program, under qemu.
started=$SECONDS
"$root/scripts/emulated_test.sh" armhf
echo "emulated_test.sh armhf took $((SECONDS - started)) s"
