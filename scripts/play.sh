#!/bin/sh
# Installs what is missing, builds, and starts the game from the build directory.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build && exec ./grimmor-krastle
