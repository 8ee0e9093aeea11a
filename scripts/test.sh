#!/bin/sh
# Installs what is missing, builds, and runs every test with OpenAL's null
# output, each CTest entry on a virtual X server of its own: no screen or sound
# card is needed. The suite runs twice, its entries side by side on every core:
# as built for play (build/), then built with the address, undefined behaviour
# and leak sanitizers (build-asan/), where any report fails the test.
# The soak (label soak, 200,000 scripted frames) takes longer than the rest of the
# suite together, so it runs only when asked for: scripts/test.sh -L soak
# So do the atlas comparisons (label atlas, about five minutes side by side), which draw every
# new frame of the drawn-cells runs through the atlas and from the whole sheets: once in a
# while the software renderer never returns from a buffer swap in one of them, which would
# hold a whole run to its time-out. scripts/test.sh -L atlas
# Other arguments go to ctest too, such as -R Journey.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
[ -f build-asan/CMakeCache.txt ] ||
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGK_SANITIZE=ON
cmake --build build-asan -j"$(nproc)"
[ $# -gt 0 ] || set -- -LE "soak|atlas"
for dir in build build-asan; do
    ctest --test-dir "$dir" -j"$(nproc)" --output-on-failure "$@"
done
