#!/usr/bin/env bash
# Builds lptsynth as it is packaged (scripts/package.sh: Release, Debian's hardening flags), and checks
# the installed tree as a desktop and Debian see it: the desktop entry, the AppStream metainfo, the
# English and Russian man pages, the systemd unit, the .deb with lintian, and the package installed,
# purged and installed again in a scratch root (scripts/install_test.sh).
#   scripts/package_test.sh [BUILD_DIR]      (default: build/package)
# The tools come from scripts/deps.sh test. No license has been chosen yet: the one complaint each
# validator makes about that is allowed, and printed; any other error fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/package}")"
id=org.lptsynth.lptsynth
started=$SECONDS

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
section() {
  printf '\n== %s\n' "$*"
}

deb=$("$root/scripts/package.sh" "$(dpkg --print-architecture)" "$build")
stage="$build/stage"
share="$stage/usr/share"

section "desktop-file-validate"
if ! out=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1); then
  fail "desktop-file-validate found errors"
fi
echo "${out:-(nothing to report)}"
if grep -q 'warning:' <<<"$out"; then
  fail "desktop-file-validate warns"
fi

section "appstreamcli validate --no-net"
out=$(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" 2>&1) || true
echo "$out"
# The metadata's own license is a license choice too, left undecided with the program's.
others=$(grep -E '^[EW]: ' <<<"$out" | grep -vc 'metadata-license-missing' || true)
if [ "$others" -ne 0 ]; then
  fail "appstreamcli reports errors or warnings"
fi

section "man --warnings -l"
# The English page quotes the window's Russian captions and the Russian page is in Russian: both are
# read in a UTF-8 locale, as on any desktop.
for page in man1/lptsynth.1.gz ru/man1/lptsynth.1.gz; do
  echo "$page:"
  if ! warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/$page" 2>&1 >/dev/null); then
    fail "man cannot format $page"
  fi
  echo "${warnings:-(no warnings)}"
  if [ -n "$warnings" ]; then
    fail "man --warnings $page"
  fi
done

section "systemd-analyze verify"
# The unit against the installed files and systemd's own units, in a scratch root: the program it
# starts must be there, and every line must parse (a line systemd ignores is only a warning: fail on it).
vroot="$build/verify-root"
rm -rf "$vroot"
cp -a "$stage" "$vroot"
mkdir -p "$vroot/usr/lib/systemd/system"
cp -an /usr/lib/systemd/system/. "$vroot/usr/lib/systemd/system/" 2>/dev/null || true
# The one program of the base system the unit names (ExecReload): every Debian has it.
mkdir -p "$vroot/bin"
cp -L /bin/sh "$vroot/bin/sh"
if ! out=$(systemd-analyze verify --man=no --root="$vroot" "$vroot/usr/lib/systemd/system/lptsynth.service" 2>&1); then
  fail "systemd-analyze verify fails"
fi
echo "${out:-(nothing to report)}"
if [ -n "$out" ]; then
  fail "systemd-analyze verify warns"
fi

section "icons"
for size in 48 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
  kind=$(file -b "$png")
  echo "${size}x${size}: $kind"
  if ! grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" <<<"$kind"; then
    fail "$png is not a ${size}x${size} RGBA PNG"
  fi
done

section "the package"
echo "$deb"
dpkg-deb -f "$deb"
control=$(dpkg-deb -f "$deb")
version=$(sed -n 's/^project(lptsynth VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
for field in "Package: lptsynth" "Version: $version" "Section: hamradio"; do
  grep -qx "$field" <<<"$control" || fail "the package's control lacks '$field'"
done
for word in LC72131 LM7001 GPIO FTDI "English or Russian" plugdev; do
  grep -q "$word" <<<"$control" || fail "the package's description does not name $word"
done
if grep -q "is in Russian" <<<"$control"; then
  fail "the package's description says the window is in Russian"
fi
for script in postinst postrm conffiles; do
  dpkg-deb --info "$deb" "$script" >/dev/null 2>&1 || fail "the package has no $script"
done
for need in libqt6widgets6 libqt6svg6 fonts-liberation adduser; do
  grep -q "^Depends:.*\b$need\b" <<<"$control" || fail "the package does not depend on $need"
done

section "lintian"
out=$(lintian --display-info --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
echo "${out:-(nothing to report)}"
if grep -q '^E: ' <<<"$out"; then
  fail "lintian reports errors"
fi

section "dpkg-deb -c"
contents=$(dpkg-deb -c "$deb")
echo "$contents"
for path in \
  ./usr/bin/lptsynth \
  "./usr/share/applications/$id.desktop" \
  "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/icons/hicolor/48x48/apps/$id.png" \
  "./usr/share/icons/hicolor/128x128/apps/$id.png" \
  "./usr/share/icons/hicolor/256x256/apps/$id.png" \
  ./usr/share/man/man1/lptsynth.1.gz \
  ./usr/share/man/ru/man1/lptsynth.1.gz \
  ./usr/share/doc/lptsynth/copyright \
  ./usr/share/doc/lptsynth/changelog.gz \
  ./usr/lib/systemd/system/lptsynth.service \
  ./etc/default/lptsynth; do
  grep -q " ${path}\$" <<<"$contents" || fail "the package lacks $path"
done

section "the unit and its options"
unit="$stage/usr/lib/systemd/system/lptsynth.service"
grep -qx 'RestartPreventExitStatus=2' "$unit" || fail "the unit restarts after exit status 2"
grep -qx 'LANG=C.UTF-8' "$stage/etc/default/lptsynth" || fail "/etc/default/lptsynth sets no locale"
grep -qx 'LANGUAGE=en' "$stage/etc/default/lptsynth" || fail "/etc/default/lptsynth sets no language"
grep -n -E '^[A-Z]' "$stage/etc/default/lptsynth"

section "install, purge, install again"
if [ "$(id -u)" -eq 0 ]; then
  "$root/scripts/install_test.sh" "$deb" || fail "installing the package"
else
  echo "(skipped: needs root)"
fi

section "result"
echo "package_test.sh took $((SECONDS - started)) s"
if [ "$failures" -ne 0 ]; then
  echo "$failures packaging check(s) failed" >&2
  exit 1
fi
echo "every packaging check passed"
