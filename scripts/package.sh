#!/usr/bin/env bash
# Builds lptsynth's .deb for ARCH as Debian would (Release, Debian's hardening flags for ARCH, the
# dependencies from dpkg-shlibdeps): natively when ARCH is this machine's, as on a Raspberry Pi,
# otherwise with Debian's cross toolchain through cmake/toolchains/ARCH.cmake.
#   scripts/package.sh [ARCH [BUILD_DIR]]    ARCH: amd64, arm64 or armhf (default: this machine's)
# Installs what it needs with scripts/deps.sh cross ARCH. Leaves the installed tree in BUILD_DIR/stage
# and the package in BUILD_DIR/deb (default BUILD_DIR: build/package-ARCH), and prints the package's path.
# CMAKE_BUILD_PARALLEL_LEVEL=N builds with N jobs instead of one a core (a board with little memory).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arch="${1:-$(dpkg --print-architecture)}"
case "$arch" in
  amd64 | arm64 | armhf) ;;
  *) echo "usage: $0 [amd64|arm64|armhf [BUILD_DIR]]" >&2; exit 2 ;;
esac
build="$(realpath -m "${2:-$root/build/package-$arch}")"
"$root/scripts/deps.sh" cross "$arch" >&2

toolchain=()
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
  toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$arch.cmake")
fi
# dpkg-buildflags and dpkg-shlibdeps (run by cpack) work for the host architecture these name.
eval "$(dpkg-architecture -a"$arch" -s 2>/dev/null)"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all

cd "$root"  # dpkg-buildflags maps this folder out of the debug paths
cmake -S "$root" -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release -DLPTSYNTH_TESTS=OFF -DLPTSYNTH_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2

rm -rf "$build/stage" "$build/deb"
DESTDIR="$build/stage" cmake --install "$build" --prefix /usr --strip >/dev/null
(cd "$build" && cpack -G DEB -B "$build/deb" >/dev/null)
deb=$(find "$build/deb" -maxdepth 1 -name "lptsynth_*_$arch.deb")
if [ -z "$deb" ]; then
  echo "cpack made no lptsynth_*_$arch.deb in $build/deb" >&2
  exit 1
fi
echo "$deb"
