#!/bin/sh
# Installs what is missing, builds, and runs every test under a virtual display
# with OpenAL's null output: no screen or sound card is needed.
# -noreset: the X server would otherwise reset whenever SFML closes its last
# connection, and a texture made during the reset cannot open the display.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export ALSOFT_DRIVERS=null
xvfb-run -a -s "-screen 0 2560x1600x24 -noreset" ctest --test-dir build --output-on-failure "$@"
