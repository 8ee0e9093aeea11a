#!/bin/sh
# Installs what is missing, builds into build/ as scripts/build.sh does, and makes the
# Debian package there with CPack. Only the package's path goes to the standard output;
# install it with: sudo apt install ./build/grimmor-krastle_VERSION_ARCH.deb
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
scripts/build.sh >&2
made=$(cd build && cpack -G DEB)
echo "$made" >&2
echo "$made" | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p'
