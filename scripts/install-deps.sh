#!/bin/sh
# Installs the Debian packages the game and its tests need, skipping any already there.
set -e
PACKAGES="build-essential cmake pkg-config libsfml-dev googletest libgtest-dev xvfb xauth xdotool
x11-apps x11-utils imagemagick fonts-dejavu-core fonts-aenigma libfreetype-dev libpng-dev zlib1g-dev
libvorbis-dev libogg-dev libspng-dev espeak-ng clang-format dpkg-dev file lintian
clang libclang-rt-14-dev llvm-14 gdb"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
