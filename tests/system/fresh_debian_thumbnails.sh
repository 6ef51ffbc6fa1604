#!/bin/bash
# fresh_debian_thumbnails.sh ROOT [BUILD]: the packages on a fresh Debian 12 system, as a user gets
# them. Makes a minimal system in ROOT with debootstrap (once; a ROOT that holds one is used again),
# installs the two packages of scripts/package.sh with apt (their dependencies from Debian, nothing
# else of this machine) and the file managers' thumbnail services, adds a plain user, and runs the
# three checks of tests/packaging/thumbnail_services_check.py as that user: tumbler over D-Bus,
# GNOME's factory in its sandbox, KDE's preview job through the plugin; each gets the snowflake's
# thumbnail, the hostile document ends within the limit, and nothing is left running, inside the
# system or on this machine. The system runs in a mount namespace of its own rooted at ROOT (not a
# chroot, in which the kernel refuses the user namespaces of GNOME's sandbox).
#
# Run by hand, as root, after scripts/package.sh (it downloads a Debian system and takes minutes, so
# CI runs the same checks on a staged install instead). BUILD (default build/) holds the test host
# that asks for KDE's previews.
set -euo pipefail
root=$(realpath -m "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${2:-$source_dir/build}")
fail() { echo "fresh system: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root"
packages=("$source_dir"/build-package/tendril_*.deb "$source_dir"/build-package/tendril-kde-thumbnailer_*.deb)
for file in "${packages[@]}" "$build/tests/bin/kde_preview_host"; do
    [ -f "$file" ] || fail "$file is missing (scripts/package.sh, scripts/build.sh with KDE's libraries)"
done

if [ ! -x "$root/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 ||
        fail "debootstrap failed: $(tail -n 3 "$root.debootstrap.log")"
fi
cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/debian.sources" 2>/dev/null || true
rm -f "$root/etc/apt/sources.list"

# The system as its own root: this machine's /proc (whole: GNOME's sandbox mounts a /proc of its own,
# which the kernel allows only where the whole of one is seen), /dev and /sys, a /tmp of its own, and
# this machine's name service for the mirror.
inside() {
    bwrap --bind "$root" / --bind /proc /proc --dev-bind /dev /dev --ro-bind /sys /sys --perms 1777 --tmpfs /tmp \
        --ro-bind /etc/resolv.conf /etc/resolv.conf --setenv PATH /usr/sbin:/usr/bin:/sbin:/bin \
        --setenv LANG C.UTF-8 --setenv DEBIAN_FRONTEND noninteractive --chdir / "$@"
}

mkdir -p "$root/opt/check"
cp "${packages[@]}" "$root/opt/check/"
cp "$source_dir/tests/packaging/thumbnail_services_check.py" "$build/tests/bin/kde_preview_host" "$root/opt/check/"
inside apt-get update -qq
# The packages as a user installs them, with what they recommend; then the services of the three
# desktops' file managers.
inside sh -c 'apt-get install -y -qq /opt/check/*.deb >/opt/check/apt.log 2>&1' || fail "apt: $(tail -n 5 "$root/opt/check/apt.log")"
inside apt-get install -y -qq --no-install-recommends tumbler dbus-daemon python3-gi gir1.2-gnomedesktop-4.0 \
    bubblewrap kio-extras >>"$root/opt/check/apt.log" 2>&1 || fail "apt: $(tail -n 5 "$root/opt/check/apt.log")"
inside sh -c 'id alice >/dev/null 2>&1 || useradd -m -s /bin/sh alice'

result=0
for service in tumbler gnome kde; do
    work=/home/alice/check-$service
    inside setpriv --reuid=alice --regid=alice --init-groups --reset-env -- \
        /usr/bin/python3 /opt/check/thumbnail_services_check.py "$service" / "$work" /opt/check/kde_preview_host ||
        result=1
    # What the check could not see from inside: nothing of it runs on this machine either.
    if grep -lsaF "TENDRIL_SERVICES_CHECK=$work" /proc/[0-9]*/environ; then
        echo "fresh system: $service left processes running" >&2
        result=1
    fi
done
exit $result
