#!/usr/bin/env bash
# Installs a built .deb with dpkg in a scratch root, purges it and installs it again, as an admin
# would, and checks what the maintainer scripts leave: the service user, its groups (gpio and plugdev
# made when missing), /var/lib/lptsynth, and the service's command as its user in the journal's
# language. The scratch root is this system seen through an overlay in a private mount namespace:
# the real system is never changed. Needs root.
#   scripts/install_test.sh lptsynth_VERSION_ARCH.deb
set -euo pipefail
deb="$(realpath "$1")"
if [ "$(id -u)" -ne 0 ]; then
  echo "install_test.sh needs root (a mount namespace and dpkg)" >&2
  exit 1
fi
if [ -z "${LPTSYNTH_IN_SCRATCH_ROOT:-}" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch"/{upper,work,root}
  status=0
  LPTSYNTH_IN_SCRATCH_ROOT=1 unshare --mount --propagation private bash -c '
    set -e
    scratch=$1
    mount -t overlay overlay -o "lowerdir=/,upperdir=$scratch/upper,workdir=$scratch/work" "$scratch/root"
    mount --rbind /dev "$scratch/root/dev"
    mount -t proc proc "$scratch/root/proc"
    mount -t tmpfs tmpfs "$scratch/root/tmp"
    mount -t tmpfs tmpfs "$scratch/root/run"
    cp "$2" "$scratch/root/tmp/lptsynth.deb"
    cp "$3" "$scratch/root/tmp/install_test.sh"
    exec chroot "$scratch/root" bash /tmp/install_test.sh /tmp/lptsynth.deb
  ' _ "$scratch" "$deb" "${BASH_SOURCE[0]}" || status=$?
  exit "$status"
fi

# From here on, inside the scratch root.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
dpkg_quietly() {
  local out
  out=$(DEBIAN_FRONTEND=noninteractive dpkg "$@" 2>&1) || {
    echo "$out"
    fail "dpkg $* failed"
    return
  }
  echo "$out" | sed 's/^/  /'
  if grep -qi 'warn' <<<"$out"; then
    fail "dpkg $* warns"
  fi
}
show() {
  echo "  passwd: $(getent passwd lptsynth || echo '(none)')"
  echo "  groups: $(id -nG lptsynth 2>/dev/null || echo '(none)')"
  echo "  folder: $(stat -c '%n %U:%G %a' /var/lib/lptsynth 2>/dev/null || echo '/var/lib/lptsynth (none)')"
}
check_installed() {
  local entry
  entry=$(getent passwd lptsynth) || { fail "no user lptsynth"; return; }
  [ "$(cut -d: -f6 <<<"$entry")" = /var/lib/lptsynth ] || fail "lptsynth's home is not /var/lib/lptsynth: $entry"
  [ "$(cut -d: -f3 <<<"$entry")" -lt 1000 ] || fail "lptsynth is no system user: $entry"
  for group in lp gpio plugdev; do
    id -nG lptsynth | tr ' ' '\n' | grep -qx "$group" || fail "lptsynth is not in the group $group"
  done
  [ "$(stat -c '%U:%G' /var/lib/lptsynth 2>/dev/null)" = lptsynth:lptsynth ] || fail "/var/lib/lptsynth is not lptsynth's"
}

# Raspberry Pi OS has a gpio group and Debian none; plugdev may be missing on a minimal system.
for group in gpio plugdev; do
  if getent group "$group" >/dev/null; then
    groupdel "$group"
  fi
done
userdel lptsynth 2>/dev/null || true
rm -rf /var/lib/lptsynth

echo "dpkg -i, on a system without the groups gpio and plugdev:"
dpkg_quietly -i "$1"
show
check_installed

echo "The service's command, as its user, with /etc/default/lptsynth:"
set -a
# shellcheck disable=SC1091
. /etc/default/lptsynth
set +a
setpriv --reuid=lptsynth --regid=lptsynth --init-groups -- /usr/bin/lptsynth --headless \
  --settings /var/lib/lptsynth/settings.ini --port /dev/parport9 2>/tmp/service.err &
service=$!
# Until it has written its settings file at start, or ended.
for _ in $(seq 300); do
  [ -s /var/lib/lptsynth/settings.ini ] && break
  kill -0 "$service" 2>/dev/null || break
  sleep 0.1
done
kill "$service" 2>/dev/null || true
status=0
wait "$service" || status=$?
sed 's/^/  /' /tmp/service.err
[ "$status" -eq 0 ] || fail "the service's command ended with status $status on SIGTERM"
[ -s /var/lib/lptsynth/settings.ini ] || fail "the service's user could not write /var/lib/lptsynth/settings.ini"
grep -q parport9 /tmp/service.err || fail "the service said nothing of its missing port"
if LC_ALL=C.UTF-8 grep -qP '[\x{0400}-\x{04FF}]' /tmp/service.err; then
  fail "the service's warnings are not in English"
fi

echo "dpkg --purge:"
dpkg_quietly --purge lptsynth
show
[ ! -e /var/lib/lptsynth ] || fail "the purge left /var/lib/lptsynth"
[ ! -e /etc/default/lptsynth ] || fail "the purge left /etc/default/lptsynth"
getent passwd lptsynth >/dev/null || fail "the purge removed the system user (Debian keeps them)"

echo "dpkg -i after the purge:"
dpkg_quietly -i "$1"
show
check_installed

if [ "$failures" -ne 0 ]; then
  echo "$failures install check(s) failed" >&2
  exit 1
fi
echo "install, purge and install again: every check passed"
