#!/bin/sh
# Installs what is missing, builds, and runs every test with OpenAL's null
# output, each CTest entry on a virtual X server of its own: no screen or sound
# card is needed. The suite runs twice, its entries side by side on every core:
# as built for play (build/), then built with the address, undefined behaviour
# and leak sanitizers (build-asan/), where any report fails the test.
# The soak (label soak, 200,000 scripted frames) takes longer than the rest of the
# suite together, so it runs only when asked for: scripts/test.sh -L soak
# The atlas comparisons (label atlas), which draw every new frame of the drawn-cells runs
# through the atlas pages and from the whole sheets, run in the play build only: under the
# sanitizers they would take several times as long, and they check pixels, not memory.
# A third build (build-fuzz/, by clang) holds only the picture fuzzer (label fuzz): a minute of
# libFuzzer feeding arbitrary PNG bytes and rectangles through the row decoders and the packer,
# from cuts of the game's own sheets; what it finds is kept in build-fuzz/fuzz-findings/.
# Alone: scripts/test.sh -L fuzz. Longer, say an hour on four cores, from build-fuzz/:
#   tools/fuzz/picture-fuzzer -fork=4 -max_total_time=3600 -rss_limit_mb=2048 -timeout=10 \
#       -dict=../tools/fuzz/png.dict -artifact_prefix=fuzz-findings/ fuzz-corpus fuzz-seeds
# Other arguments go to ctest too, such as -R Journey.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
[ -f build-asan/CMakeCache.txt ] ||
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGK_SANITIZE=ON
cmake --build build-asan -j"$(nproc)"
[ -f build-fuzz/CMakeCache.txt ] ||
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DGK_FUZZ=ON
cmake --build build-fuzz -j"$(nproc)"
if [ $# -gt 0 ]; then
    for dir in build build-asan build-fuzz; do
        ctest --test-dir "$dir" -j"$(nproc)" --output-on-failure "$@"
    done
    exit 0
fi
ctest --test-dir build -j"$(nproc)" --output-on-failure -LE soak
ctest --test-dir build-asan -j"$(nproc)" --output-on-failure -LE "soak|atlas"
ctest --test-dir build-fuzz -j"$(nproc)" --output-on-failure
