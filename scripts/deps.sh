#!/usr/bin/env bash
# Installs the Debian packages lptsynth needs, if any are missing.
#   scripts/deps.sh run     what building and running the program needs
#   scripts/deps.sh test    that, plus the test and benchmark libraries and the outside tools the
#                           tests run against (sigrok-cli, rigctl, the packaging validators), and
#                           the ru_RU.UTF-8 locale whose decimal comma the tests use
#   scripts/deps.sh cross ARCH   what scripts/package.sh ARCH needs to build the .deb for ARCH (arm64,
#                           armhf, amd64) and scripts/emulated_test.sh ARCH to test it: on another
#                           architecture Debian's cross toolchain, the target's Qt, libftdi and
#                           GoogleTest beside the host's (multiarch), and qemu; on ARCH itself only
#                           what building needs
set -euo pipefail

set_name="${1:-test}"

run_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libftdi1-dev
  fonts-liberation fonts-dejavu-core
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  locales
  sigrok-cli libhamlib-utils libhamlib-dev libreadline8 xvfb xauth
  desktop-file-utils appstream lintian man-db file dpkg-dev systemd
)

# Packaging needs dpkg-buildflags and dpkg-shlibdeps; the emulated test lints the package and tunes
# the program with the host's rigctl.
package_packages=(dpkg-dev file libhamlib-utils lintian)
# For the target: its libraries and their CMake files. Debian's libftdi1-dev is not multi-arch (the
# target's would replace the host's), so the host's header serves with the target's libftdi1-2. The
# tests run under qemu with the target's UBSan runtime.
# Recommends are left out: they would bring the target's drivers and themes.
target_packages=(
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev qt6-tools-dev
  libftdi1-2 libusb-1.0-0-dev
  libgtest-dev libgmock-dev libubsan1
)
foreign=()
case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  cross)
    arch="${2:-}"
    case "$arch" in
      amd64 | arm64 | armhf) ;;
      *) echo "usage: $0 cross amd64|arm64|armhf" >&2; exit 2 ;;
    esac
    packages=("${run_packages[@]}" "${package_packages[@]}")
    if [ "$arch" != "$(dpkg --print-architecture)" ]; then
      packages+=("crossbuild-essential-$arch" qemu-user-static)
      for p in "${target_packages[@]}"; do
        foreign+=("$p:$arch")
      done
    fi
    ;;
  *) echo "usage: $0 [run|test|cross ARCH]" >&2; exit 2 ;;
esac

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
missing_foreign=()
for p in "${foreign[@]}"; do
  installed "$p" || missing_foreign+=("$p")
done

need_locale=false
if [ "$set_name" = test ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  need_locale=true
fi

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_foreign[@]} -eq 0 ] && [ "$need_locale" = false ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -ne 0 ]; then
    echo "lptsynth needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with:  sudo apt-get install -y ${missing[*]}" >&2
  fi
  if [ ${#missing_foreign[@]} -ne 0 ]; then
    echo "The cross build needs these packages of $arch: ${missing_foreign[*]}" >&2
    echo "Install them with:  sudo dpkg --add-architecture $arch && sudo apt-get update &&" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing_foreign[*]}" >&2
  fi
  if [ "$need_locale" = true ]; then
    echo "The tests need the ru_RU.UTF-8 locale:" >&2
    echo "  sudo sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen && sudo locale-gen" >&2
  fi
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
updated=false
if [ ${#missing_foreign[@]} -ne 0 ] && ! grep -qx "$arch" <<<"$(dpkg --print-foreign-architectures)"; then
  echo "Adding the architecture $arch to dpkg"
  dpkg --add-architecture "$arch"
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  updated=true
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ ${#missing_foreign[@]} -ne 0 ]; then
  echo "Installing: ${missing_foreign[*]}"
  [ "$updated" = true ] || apt-get update -qq
  # Multiarch packages of one version only: the host's libraries are brought to the same version.
  apt-get install -y -qq --no-install-recommends "${missing_foreign[@]}" >/dev/null
fi
if [ "$need_locale" = true ]; then
  echo "Generating the ru_RU.UTF-8 locale"
  if grep -q 'ru_RU.UTF-8 UTF-8' /etc/locale.gen; then
    sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  else
    echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen
  fi
  locale-gen >/dev/null
fi
