#!/usr/bin/env bash
# Installs everything the build and the tests need, from Debian only:
# the -dev packages, JUCE 8.0.6 (Debian's source package, patched to use the
# system zlib/libpng/libjpeg, plus our own mends from scripts/patches) and
# Steinberg's VST3 validator.
# Idempotent: a second run only checks that everything is there.
set -euo pipefail

DEPS_DIR="${LUMOD_DEPS_DIR:-$HOME/.cache/lumod-deps}"
PATCHES_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/patches"
JUCE_VERSION="8.0.6+ds-2"
VST3SDK_VERSION="3.7.10"

log() { printf '[bootstrap] %s\n' "$*"; }

packages=(
    build-essential cmake ninja-build pkg-config ccache dpkg-dev patch
    clang-14 libclang-rt-14-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libgl-dev libpng-dev libjpeg-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils openbox fonts-dejavu-core
)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if ((${#missing[@]})); then
        log "installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# The Debian mirror this machine already uses, read from its apt configuration.
debian_mirror() {
    apt-cache policy 2>/dev/null \
        | awk '$2 ~ /^https?:\/\// && $3 ~ /^[a-z]+\/main$/ && $3 !~ /-(security|updates|backports)\// { print $2; exit }'
}

# A private apt configuration that knows trixie's sources and nothing else;
# the machine's own apt configuration is left untouched.
private_apt() {
    local apt_dir="$DEPS_DIR/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/etc/preferences.d"
    local mirror
    mirror="$(debian_mirror)"
    if [[ -z "$mirror" ]]; then
        apt-get update -qq
        mirror="$(debian_mirror)"
    fi
    [[ -n "$mirror" ]] || { echo "no Debian mirror found in the apt configuration" >&2; exit 1; }
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main" > "$apt_dir/etc/sources.list"
    APT_OPTS=(
        -o "Dir::Etc::SourceList=$apt_dir/etc/sources.list"
        -o "Dir::Etc::SourceParts=-"
        -o "Dir::Etc::PreferencesParts=$apt_dir/etc/preferences.d"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
        -o "Dir::State::status=/var/lib/dpkg/status"
        -o "APT::Sandbox::User=root"
    )
    if [[ ! -f "$apt_dir/updated" ]]; then
        log "reading trixie's source index from $mirror"
        apt-get "${APT_OPTS[@]}" update -qq
        touch "$apt_dir/updated"
    fi
}

fetch_juce() {
    local dest="$DEPS_DIR/juce-$JUCE_VERSION"
    if [[ -f "$dest/.unpacked" ]]; then return; fi
    private_apt
    local work="$DEPS_DIR/src-juce"
    rm -rf "$work" "$dest"; mkdir -p "$work"
    log "downloading juce $JUCE_VERSION (source)"
    (cd "$work" && apt-get "${APT_OPTS[@]}" source --download-only "juce=$JUCE_VERSION")
    (cd "$work" && dpkg-source -x juce_*.dsc "$dest" >/dev/null)
    rm -rf "$work"
    touch "$dest/.unpacked"
}

# Applies each scripts/patches/*.patch to the unpacked JUCE, in name order, also to
# a copy unpacked before the patch existed. A patch that is already in place is left
# alone; one that neither is in place nor applies exactly stops the bootstrap.
patch_juce() {
    local dest="$DEPS_DIR/juce-$JUCE_VERSION"
    local patches=() p name
    mapfile -t patches < <(find "$PATCHES_DIR" -maxdepth 1 -name '*.patch' -type f | LC_ALL=C sort)
    for p in "${patches[@]}"; do
        name="$(basename "$p")"
        if patch -d "$dest" -p1 -R -F0 -f -s --dry-run < "$p" >/dev/null 2>&1; then
            continue
        fi
        if ! patch -d "$dest" -p1 -N -F0 -f -s --dry-run < "$p" >/dev/null 2>&1; then
            echo "[bootstrap] JUCE patch $name does not apply to $dest:" >&2
            patch -d "$dest" -p1 -N -F0 -f --dry-run < "$p" >&2 || true
            exit 1
        fi
        patch -d "$dest" -p1 -N -F0 -f -s --no-backup-if-mismatch < "$p"
        log "patched JUCE: $name"
    done
}

# The vst3sdk .dsc may be missing on the mirror while the orig tarballs are
# there, so lay out the SDK from the tarballs by hand.
fetch_vst3sdk() {
    local dest="$DEPS_DIR/vst3sdk-$VST3SDK_VERSION"
    if [[ -f "$dest/.unpacked" ]]; then return; fi
    private_apt
    local work="$DEPS_DIR/src-vst3sdk"
    rm -rf "$work" "$dest"; mkdir -p "$work" "$dest"
    log "downloading vst3sdk $VST3SDK_VERSION (source)"
    # apt verifies and keeps every file it gets, so a missing .dsc only matters when
    # the orig tarballs did not come either; then apt's own report says why.
    local apt_log="$work/apt.log"
    (cd "$work" && apt-get "${APT_OPTS[@]}" source --download-only vst3sdk) >"$apt_log" 2>&1 || true
    local main
    main="$(find "$work" -maxdepth 1 -name 'vst3sdk_*.orig.tar.*' ! -name '*.orig-*' | head -n1)"
    if [[ -z "$main" ]]; then
        cat "$apt_log" >&2
        echo "[bootstrap] the vst3sdk source tarballs could not be downloaded" >&2
        exit 1
    fi
    tar -xf "$main" -C "$dest" --strip-components=1
    for comp in "$work"/vst3sdk_*.orig-*.tar.*; do
        [[ -e "$comp" ]] || continue
        local name
        name="$(basename "$comp" | sed -E 's/.*orig-([^.]+)\.tar\..*/\1/; s/^public-sdk$/public.sdk/')"
        rm -rf "$dest/$name"; mkdir -p "$dest/$name"
        tar -xf "$comp" -C "$dest/$name" --strip-components=1
    done
    rm -rf "$work"
    touch "$dest/.unpacked"
}

build_validator() {
    local sdk="$DEPS_DIR/vst3sdk-$VST3SDK_VERSION"
    local build="$DEPS_DIR/vst3sdk-build"
    if [[ -x "$build/bin/Release/validator" ]]; then return; fi
    log "building the VST3 validator"
    cmake -S "$sdk" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSMTG_ADD_VSTGUI=OFF -DSMTG_ENABLE_VST3_PLUGIN_EXAMPLES=OFF \
        -DSMTG_ENABLE_VST3_HOSTING_EXAMPLES=OFF -DSMTG_ENABLE_VSTGUI_SUPPORT=OFF \
        -DSMTG_RUN_VST_VALIDATOR=OFF -DSMTG_CREATE_PLUGIN_LINK=OFF >/dev/null
    cmake --build "$build" --target validator >/dev/null
}

mkdir -p "$DEPS_DIR"
install_packages
fetch_juce
patch_juce
fetch_vst3sdk
build_validator
log "ready: JUCE in $DEPS_DIR/juce-$JUCE_VERSION, validator in $DEPS_DIR/vst3sdk-build/bin/Release"
