#!/usr/bin/env bash
# Installs what is missing, builds lptsynth with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test on Qt's offscreen platform.
#   scripts/test.sh                  the tests, once as they are and once under load, then the
#                                    packaging checks and the armhf build under qemu
#   scripts/test.sh --under-load N   the same build, then the tests N times with two busy loops
#                                    beside them, as on a shared machine; fails if any run fails
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

usage() {
  echo "usage: scripts/test.sh [--under-load N]" >&2
  exit 2
}
loaded_runs=0
case "$#:${1:-}" in
  0:) ;;
  2:--under-load)
    [[ $2 =~ ^[1-9][0-9]*$ ]] || usage
    loaded_runs=$2
    ;;
  *) usage ;;
esac

"$root/scripts/deps.sh" test

build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLPTSYNTH_SANITIZE=ON -DLPTSYNTH_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen

# The suite N times with two busy loops beside it, as on a shared machine; fails if any run fails.
busy=()
stop_busy() {
  if ((${#busy[@]} > 0)); then
    kill "${busy[@]}" 2>/dev/null || true
    wait "${busy[@]}" 2>/dev/null || true
    busy=()
  fi
}
trap stop_busy EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
under_load() {
  local runs=$1 run started outcome failed=0 report=()
  # Two loops that keep two cores busy until stopped (each also gives up by itself should this script
  # be killed outright).
  for _ in 1 2; do
    sh -c 'n=0; while :; do n=$((n + 1)); if [ $n -ge 200000 ]; then kill -0 "$1" 2>/dev/null || exit 0; n=0; fi; done' \
      busy-loop $$ &
    busy+=($!)
  done
  for ((run = 1; run <= runs; run++)); do
    echo "== run $run of $runs under load (two busy loops beside ctest -j$(nproc))"
    started=$SECONDS
    if ctest --test-dir "$build" --output-on-failure -j"$(nproc)"; then
      outcome=passed
    else
      outcome=FAILED
      failed=$((failed + 1))
    fi
    report+=("run $run of $runs under load: $outcome in $((SECONDS - started)) s")
    echo "${report[-1]}"
  done
  stop_busy
  if ((runs > 1)); then
    printf '%s\n' "${report[@]}"
  fi
  echo "under load: $((runs - failed)) of $runs runs passed"
  ((failed == 0))
}

if ((loaded_runs > 0)); then
  under_load "$loaded_runs"
  exit
fi

ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# And once more beside two busy loops: a test that counts what happened within a time, rather than
# waiting for a state, fails here before it fails on a shared CI machine.
under_load 1

# The program as it is installed and packaged: desktop entry, metainfo, man page, .deb, and the
# package installed, purged and installed again.
"$root/scripts/package_test.sh" "$root/build/package"

# The Raspberry Pi's 32-bit package, built with the cross toolchain: its Qt-free tests and a rigctl
# session with the packaged program, under qemu.
started=$SECONDS
"$root/scripts/emulated_test.sh" armhf
echo "emulated_test.sh armhf took $((SECONDS - started)) s"
