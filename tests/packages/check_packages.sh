#!/usr/bin/env bash
# The Debian packages as a Debian 12 machine gets them: cpack -G DEB makes
# them from the build; dpkg installs them into a fresh root of their own
# (nothing else installed there, no system folder touched); the programs run
# from the installed files, and a host program builds against the installed
# development package. Every dependency the packages declare outside
# themselves is a Debian package that this machine has installed.
# check_packages.sh CPACK BUILD_DIR WORK_DIR CONSUMER_SOURCE
set -euo pipefail
cpack=$1 build=$2 work=$3 consumer=$4
rm -rf "$work"
mkdir -p "$work/debs" "$work/root/var/lib/dpkg/info" "$work/root/var/lib/dpkg/updates" \
    "$work/home"
touch "$work/root/var/lib/dpkg/status"
export HOME=$work/home

fail() {
    echo "check_packages: $*" >&2
    exit 1
}

(cd "$build" && "$cpack" -G DEB -B "$work/debs" >"$work/cpack.log") ||
    fail "cpack failed: $(cat "$work/cpack.log")"
ours=(libecrwizard0 libecremu0 ecr-wizard libecrwizard-dev)
debs=()
for package in "${ours[@]}"; do
    deb=$(ls "$work/debs/${package}"_*.deb 2>/dev/null) || fail "no package $package"
    debs+=("$deb")
done

# Declared dependencies: ours, or Debian packages this machine has.
for deb in "${debs[@]}"; do
    dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g' |
        while read -r name; do
            [ -n "$name" ] || continue
            [[ " ${ours[*]} " == *" $name "* ]] && continue
            dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' ||
                fail "$(basename "$deb") depends on $name, which is not an installed Debian package"
        done
done

# The root has only these packages: the others they depend on are this
# machine's, so dpkg is told not to look for them there.
dpkg --root="$work/root" --log=/dev/null --force-not-root --force-depends \
    --force-script-chrootless --no-triggers -i "${debs[@]}" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg failed: $(cat "$work/dpkg.log")"
usr=$work/root/usr
for file in bin/ecr-wizard bin/ecr-xch bin/ecr-tape lib/libecrwizard.so.0 lib/libecremu.so.0 \
    include/ecrwizard/ecr_dispatch.h lib/cmake/ecrwizard/ecrwizardConfig.cmake \
    share/man/man1/ecr-xch.1 share/applications/org.ecrwizard.EcrWizard.desktop \
    share/bash-completion/completions/ecr-xch share/man/man1/ecr-wizard.1 share/man/man1/ecr-tape.1 \
    share/icons/hicolor/scalable/apps/org.ecrwizard.EcrWizard.svg \
    share/metainfo/org.ecrwizard.EcrWizard.metainfo.xml; do
    [ -e "$usr/$file" ] || fail "not installed: /usr/$file"
done

# The desktop files as installed, where the validators are there.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/share/applications/org.ecrwizard.EcrWizard.desktop" ||
        fail "the installed desktop entry is not valid"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$usr/share/metainfo/org.ecrwizard.EcrWizard.metainfo.xml" \
        >"$work/appstream.log" 2>&1 || fail "the installed metainfo: $(cat "$work/appstream.log")"
fi

# The installed programs load the installed libraries, not the build's.
ldd "$usr/bin/ecr-wizard" | grep -q "$usr/bin/../lib/libecrwizard.so.0" ||
    fail "ecr-wizard does not load the installed library: $(ldd "$usr/bin/ecr-wizard")"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/ecr-wizard" --version)
[[ $version == "ecr-wizard "* ]] || fail "ecr-wizard --version: $version"
env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/ecr-xch" export "$work/exported.xch" \
    --state "$work/register.json" || fail "ecr-xch export failed"
grep -q '^\[ECR\]' "$work/exported.xch" || fail "the export has no [ECR] section"
grep -q '^ModelNumber=57' "$work/exported.xch" || fail "the export has no model"

# A host program builds against the development package alone.
cmake -S "$consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$usr" >"$work/consumer.log" 2>&1 &&
    cmake --build "$work/consumer" >>"$work/consumer.log" 2>&1 ||
    fail "the host program does not build on the package: $(cat "$work/consumer.log")"
"$work/consumer/host" || fail "the host program built on the package fails"
echo "packages install and run: ${ours[*]}"
