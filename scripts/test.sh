#!/bin/sh
# Installs what is missing, builds, and runs every test under a virtual display
# with OpenAL's null output: no screen or sound card is needed. The suite runs
# twice: as built for play (build/), then built with the address, undefined
# behaviour and leak sanitizers (build-asan/), where any report fails the test.
# The soak (label soak, 200,000 scripted frames) takes longer than the rest of the
# suite together, so it runs only when asked for: scripts/test.sh -L soak
# The atlas comparisons (label atlas) draw every frame twice at full size and also run only
# when asked for, for now: scripts/test.sh -L atlas
# -noreset: the X server would otherwise reset whenever SFML closes its last
# connection, and a texture made during the reset cannot open the display.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
[ -f build-asan/CMakeCache.txt ] ||
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGK_SANITIZE=ON
cmake --build build-asan -j"$(nproc)"
export ALSOFT_DRIVERS=null
[ $# -gt 0 ] || set -- -LE "soak|atlas"
for dir in build build-asan; do
    xvfb-run -a -s "-screen 0 2560x1600x24 -noreset" ctest --test-dir "$dir" --output-on-failure "$@"
done
