#!/usr/bin/env bash
# Bootstraps, builds the plug-in and installs Lumod.vst3 where Linux VST3 hosts look for it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target Lumod_VST3

dest="${VST3_DIR:-$HOME/.vst3}"
mkdir -p "$dest"
rm -rf "$dest/Lumod.vst3"
cp -r "$root/build/Lumod_artefacts/Release/VST3/Lumod.vst3" "$dest/"
echo "installed $dest/Lumod.vst3"
