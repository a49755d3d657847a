#!/usr/bin/env bash
# Installs what is missing, builds lptsynth and starts it. Arguments are passed to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" run

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLPTSYNTH_TESTS=OFF -DLPTSYNTH_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target lptsynth

args=("$@")
if [ ${#args[@]} -eq 0 ] && [ ! -e /dev/parport0 ]; then
  echo "/dev/parport0 does not exist: starting with the simulated chip (--simulate)."
  args=(--simulate)
fi
exec "$build/src/app/lptsynth" "${args[@]}"
