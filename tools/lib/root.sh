# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Sourced by the scripts that build or check in a clean Debian root of a given release (the
# package for another release, CI on Debian 13, the classroom computers of the repository check).
# Needs tools/lib/lib.sh (fail, as_root) sourced first, and the repository's root as the current
# folder.
# shellcheck shell=bash

# debian_archive: the Debian archive this machine's apt reads its own release from; one archive
# serves every release, so a root of another release is made from the same one.
debian_archive() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # $(SITE) is apt's own field, not the shell's.
    # shellcheck disable=SC2016
    apt-get indextargets --format '$(SITE)' "Codename: $codename" 'Target-Of: deb' \
        'Identifier: Packages' 'Component: main' | head -n1 | grep . ||
        fail "no Debian archive for $codename in apt's sources (apt-get update first?)"
}

# need_emulation ARCH: programs for that processor run on this machine: natively for x86-64's and
# i386's, else through qemu's user-mode emulation registered with the kernel (binfmt_misc, with the
# F flag, so that it works inside a root too), as systemd does at boot on most machines.
need_emulation() {
    local cpu
    case $1 in
    amd64 | i386) return 0 ;;
    arm64) cpu=aarch64 ;;
    armhf) cpu=arm ;;
    *) cpu=$1 ;;
    esac
    [ ! -e "/proc/sys/fs/binfmt_misc/qemu-$cpu" ] || return 0
    [ -e "/usr/lib/binfmt.d/qemu-$cpu.conf" ] || bash tools/lib/install-packages.sh qemu-user-static
    mountpoint -q /proc/sys/fs/binfmt_misc ||
        as_root mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    say "== Регистрирую qemu-$cpu-static для программ $1 (binfmt_misc)" \
        "== Registering qemu-$cpu-static for $1 programs (binfmt_misc)"
    as_root tee /proc/sys/fs/binfmt_misc/register <"/usr/lib/binfmt.d/qemu-$cpu.conf" >/dev/null ||
        fail "could not register qemu-$cpu-static with binfmt_misc"
}

# debian_root CODENAME DIR [ARCH]: a minimal root of that Debian release in DIR (debootstrap's
# minbase), for ARCH (default: this machine's), reused when DIR already holds a finished one. Its
# apt reads the same archive.
debian_root() {
    local codename=$1 dir=$2 arch=${3:-$(dpkg --print-architecture)} archive
    if [ -f "$dir/.vychisleniya-root-done" ]; then
        return 0
    fi
    archive=$(debian_archive)
    command -v debootstrap >/dev/null || bash tools/lib/install-packages.sh debootstrap
    need_emulation "$arch"
    say "== Чистая система Debian $codename для $arch в $dir (debootstrap, minbase)" \
        "== A clean Debian root of $codename for $arch in $dir (debootstrap, minbase)"
    root_remove "$dir"
    as_root mkdir -p "$dir"
    as_root debootstrap --variant=minbase --arch="$arch" "$codename" "$dir" "$archive" >/dev/null ||
        fail "debootstrap could not make a $codename root for $arch in $dir"
    as_root tee "$dir/etc/apt/sources.list" >/dev/null <<<"deb $archive $codename main"
    # npm inside the root trusts what the machine's own npm trusts.
    as_root cp /etc/ssl/certs/ca-certificates.crt "$dir/etc/vychisleniya-host-ca.crt"
    as_root touch "$dir/.vychisleniya-root-done"
}

# root_mount DIR: what programs inside need: /proc, a pseudo-terminal instance and a shared-memory
# folder of the root's own (Xvfb and the browsers use them), and name resolution. debootstrap has
# made the device nodes; the machine's /dev is never bound in, so nothing done inside the root,
# nor removing it, can touch the machine's devices. Idempotent.
root_mount() {
    local dir=$1
    mountpoint -q "$dir/proc" || as_root mount -t proc proc "$dir/proc"
    as_root mkdir -p "$dir/dev/pts" "$dir/dev/shm"
    mountpoint -q "$dir/dev/pts" ||
        as_root mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$dir/dev/pts"
    if [ ! -L "$dir/dev/ptmx" ]; then
        as_root rm -f "$dir/dev/ptmx"
        as_root ln -s pts/ptmx "$dir/dev/ptmx"
    fi
    mountpoint -q "$dir/dev/shm" || as_root mount -t tmpfs -o mode=1777 tmpfs "$dir/dev/shm"
    as_root cp /etc/resolv.conf "$dir/etc/resolv.conf"
}

# root_umount DIR: undoes root_mount, lazily if a process still holds a mount. Always called
# before a root is removed.
root_umount() {
    local dir=$1 point
    for point in dev/shm dev/pts proc; do
        if mountpoint -q "$dir/$point" 2>/dev/null; then
            as_root umount "$dir/$point" 2>/dev/null || as_root umount -l "$dir/$point"
        fi
    done
}

# root_remove DIR: unmounts, then removes the root; refuses while anything is still mounted
# inside it.
root_remove() {
    local dir=$1
    [ -d "$dir" ] || return 0
    root_umount "$dir"
    if grep -qF " $(realpath "$dir")/" /proc/mounts; then
        fail "something is still mounted inside $dir; not removing it"
    fi
    as_root rm -rf --one-file-system "$dir"
}

# in_root DIR COMMAND...: runs a command inside the root as its root user, with a plain
# environment and the machine's certificates for npm.
in_root() {
    local dir=$1
    shift
    root_mount "$dir"
    as_root chroot "$dir" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 NODE_EXTRA_CA_CERTS=/etc/vychisleniya-host-ca.crt "$@"
}
