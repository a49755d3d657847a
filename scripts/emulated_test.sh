#!/usr/bin/env bash
# lptsynth for a Raspberry Pi, tested on this machine under qemu's user-mode emulation:
#  1. the Qt-free tests (bus, ports, tuning, both chips, operation, scan plan, settings file, rigctl
#     protocol), built for ARCH with UndefinedBehaviorSanitizer: on armhf long and size_t are 32 bits,
#     so an overflow or a narrowing there is a fault on the Pi 3 and Zero 2 too;
#  2. the package (scripts/package.sh ARCH) passes lintian, and the program in it runs headless on the
#     simulated chip with its rigctl server, and the host's rigctl tunes it and reads the frequency back.
#   scripts/emulated_test.sh arm64|armhf
# Installs what it needs with scripts/deps.sh cross ARCH.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arch="${1:-}"
case "$arch" in
  arm64) qemu=qemu-aarch64-static ;;
  armhf) qemu=qemu-arm-static ;;
  *) echo "usage: $0 arm64|armhf" >&2; exit 2 ;;
esac
"$root/scripts/deps.sh" cross "$arch"
section() {
  printf '\n== %s\n' "$*"
}

section "Qt-free tests for $arch under $qemu"
started=$SECONDS
tests=(test_bus test_ports test_tuning test_lc72131 test_lm7001 test_operation test_scan test_settings test_remote)
flags="-fsanitize=undefined -fno-sanitize-recover=all"
# In Thumb code a function's address is odd, which UBSan's alignment check takes for a misaligned
# reference whenever one binds to a function: the tests are built as ARM code instead.
[ "$arch" = armhf ] && flags="$flags -marm"
build="$root/build/emulated-$arch"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$arch.cmake" -DCMAKE_BUILD_TYPE=Debug \
  -DLPTSYNTH_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=undefined >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${tests[@]}" >/dev/null
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
# CTest runs each through the toolchain's emulator.
ctest --test-dir "$build" -R "$pattern" --output-on-failure -j"$(nproc)"
echo "the tests for $arch took $((SECONDS - started)) s"

section "the $arch package, headless, tuned by the host's rigctl"
started=$SECONDS
deb=$("$root/scripts/package.sh" "$arch" 2>"$root/build/package-$arch.log") || {
  cat "$root/build/package-$arch.log" >&2
  exit 1
}
echo "$deb"
dpkg-deb -f "$deb" Package Version Architecture Depends
lint=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
echo "lintian: ${lint:-(nothing to report)}"
if grep -q '^[EW]: ' <<<"$lint"; then
  echo "FAIL: lintian finds fault with the $arch package" >&2
  exit 1
fi
scratch=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$scratch"
program="$scratch/usr/bin/lptsynth"
file -b "$program"

rig() {
  echo "\$ rigctl -m 2 -r 127.0.0.1:$port $*" >&2
  rigctl -m 2 -r "127.0.0.1:$port" "$@"
}
# A port nobody holds: the program exits 1 when it cannot bind one, and another is tried.
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 40000))
  echo "\$ $qemu lptsynth --headless --port sim --rigctl $port"
  "$qemu" "$program" --headless --port sim --rigctl "$port" \
    --settings "$scratch/settings.ini" &
  server=$!
  # Until the server answers or the program has ended.
  for _ in $(seq 600); do
    if ! kill -0 "$server" 2>/dev/null; then
      break
    fi
    if rigctl -m 2 -r "127.0.0.1:$port" f >/dev/null 2>&1; then
      break 2
    fi
    sleep 0.1
  done
  wait "$server" || true
  server=""
done
if [ -z "$server" ]; then
  echo "FAIL: the $arch program's rigctl server never answered" >&2
  exit 1
fi
rig f
# Tunes to $1 Hz and reads back: the frequency the chip was tuned to must be $2 Hz.
tune() {
  rig F "$1"
  local answer
  answer=$(rig f)
  echo "$answer"
  if [ "$answer" != "$2" ]; then
    echo "FAIL: tuned to $1 Hz, read back '$answer' instead of $2" >&2
    exit 1
  fi
}
tune 98500000 98500000
# A frequency between the grid's points comes back as the nearest point, the one the chip was tuned to.
tune 101234567 101225000
kill "$server"
wait "$server" || true
server=""
echo "the $arch package and its rigctl session took $((SECONDS - started)) s"
echo "every emulated check for $arch passed"
