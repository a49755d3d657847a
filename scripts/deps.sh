#!/usr/bin/env bash
# Installs the Debian packages lptsynth needs, if any are missing.
#   scripts/deps.sh run     what building and running the program needs
#   scripts/deps.sh test    that, plus the test and benchmark libraries and the outside tools the
#                           tests run against (sigrok-cli, rigctl, the packaging validators), and
#                           the ru_RU.UTF-8 locale whose decimal comma the tests use
set -euo pipefail

set_name="${1:-test}"

run_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-charts-dev
  libftdi1-dev
  fonts-liberation fonts-dejavu-core
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  locales
  sigrok-cli libhamlib-utils libhamlib-dev libreadline8 xvfb xauth
  desktop-file-utils appstream lintian man-db file dpkg-dev systemd
)

case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

need_locale=false
if [ "$set_name" = test ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  need_locale=true
fi

if [ ${#missing[@]} -eq 0 ] && [ "$need_locale" = false ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -ne 0 ]; then
    echo "lptsynth needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with:  sudo apt-get install -y ${missing[*]}" >&2
  fi
  if [ "$need_locale" = true ]; then
    echo "The tests need the ru_RU.UTF-8 locale:" >&2
    echo "  sudo sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen && sudo locale-gen" >&2
  fi
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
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
