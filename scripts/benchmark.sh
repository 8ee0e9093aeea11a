#!/bin/sh
# Start-up benchmark: builds, then measures in one run, on the real program and the
# generated asset tree, under a virtual display with OpenAL's null output:
#   - the time from process start to the first frame the game shows, and the game's
#     own "INFO: Game loaded in" figure;
#   - the game's peak resident memory;
#   - two references over the same sheets: the straightforward load (each sheet loaded
#     with SFML's loadFromFile, masked, made a texture, one after the other) and the
#     floor (textures of the same sizes made from pixels already in memory);
#   - the game's own sheet loader alone over the same sheets;
#   - the median and 99th percentile CPU time of a fight frame (update and draw) over a
#     played minute, and of its wall-clock time.
# RUNS=n repeats every measurement n times (default 3) and reports the medians.
set -e
cd "$(dirname "$0")/.."
if [ -z "$GK_BENCHMARK_DISPLAY" ]; then
    scripts/install-deps.sh
    scripts/build.sh >/dev/null
    export GK_BENCHMARK_DISPLAY=1 ALSOFT_DRIVERS=null
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

RUNS=${RUNS:-3}
cd build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One game run: the first frame ends it (the preloaded helper exits at the first swap).
measure_game() {
    start=$(date +%s%N)
    GK_FIRST_FRAME_FILE="$work/frame" LD_PRELOAD="$PWD/tools/libfirst-frame.so" \
        /usr/bin/time -f "%M" -o "$work/rss" ./grimmor-krastle >"$work/out" 2>"$work/err" || true
    if [ ! -s "$work/frame" ]; then
        echo "the game showed no frame; its error stream:" >&2
        cat "$work/err" >&2
        exit 1
    fi
    echo "$(($(cat "$work/frame") - start))" | awk '{ print $1 / 1e9 }' >>"$work/game.first"
    tail -n 1 "$work/rss" >>"$work/game.rss"
    sed -n 's/^INFO: Game loaded in \(.*\)s!$/\1/p' "$work/out" >>"$work/game.loaded"
    rm -f "$work/frame"
}

# One reference run of the sheet benchmark in the given mode, in its own process.
measure_sheets() {
    /usr/bin/time -f "%M" -o "$work/rss" ./tools/sheet-bench "$1" >"$work/out" 2>"$work/err"
    awk '{ print $2 }' "$work/out" >>"$work/$1.seconds"
    awk '{ print $4 }' "$work/out" >"$work/texture.bytes"
    tail -n 1 "$work/rss" >>"$work/$1.rss"
}

# One played minute of a fight; the fight's own log lines are not wanted here.
measure_fight() {
    ./tools/fight-bench >"$work/out" 2>"$work/err"
    tail -n 1 "$work/out" | awk '{ print $2 }' >>"$work/fight.median"
    tail -n 1 "$work/out" | awk '{ print $4 }' >>"$work/fight.p99"
    tail -n 1 "$work/out" | awk '{ print $6 }' >>"$work/fight.wall.median"
    tail -n 1 "$work/out" | awk '{ print $8 }' >>"$work/fight.wall.p99"
}

# Other work on the machine moves every figure: its load is reported beside them.
load_before=$(cut -d' ' -f1 /proc/loadavg)
for run in $(seq "$RUNS"); do
    measure_game
    for mode in straightforward floor fast; do
        measure_sheets "$mode"
    done
    measure_fight
done

loaded=$([ -s "$work/game.loaded" ] && median "$work/game.loaded" || true)
texture_mb=$(awk '{ printf "%.0f", $1 / 1048576 }' "$work/texture.bytes")
row() { printf "%-36s %10s %14s\n" "$1" "$2" "$3"; }
median_mb() { median "$1" | awk '{ printf "%.0f", $1 / 1024 }'; }
echo "Start-up benchmark, median of $RUNS runs, on $(nproc) cores;" \
    "load average (1 minute) $load_before before, $(cut -d' ' -f1 /proc/loadavg) after"
row "" "seconds" "peak RSS (MB)"
row "game: start to first frame" "$(median "$work/game.first")" \
    "$(median_mb "$work/game.rss")"
row "game: \"INFO: Game loaded in\"" "${loaded:-(none)}" ""
row "straightforward load" "$(median "$work/straightforward.seconds")" \
    "$(median_mb "$work/straightforward.rss")"
row "floor (textures from memory)" "$(median "$work/floor.seconds")" \
    "$(median_mb "$work/floor.rss")"
row "game's sheet loader alone" "$(median "$work/fast.seconds")" \
    "$(median_mb "$work/fast.rss")"
row "live texture bytes" "" "$texture_mb"
row "fight frame CPU, median (ms)" "$(median "$work/fight.median")" ""
row "fight frame CPU, 99th percentile (ms)" "$(median "$work/fight.p99")" ""
row "fight frame wall, median (ms)" "$(median "$work/fight.wall.median")" ""
row "fight frame wall, 99th percentile (ms)" "$(median "$work/fight.wall.p99")" ""
floor=$(median "$work/floor.seconds")
echo "targets: first frame <= 1.2 x floor + 1 s = $(echo "$floor" | awk '{ print 1.2 * $1 + 1 }') s;" \
    "peak RSS <= 1.25 x texture bytes = $(echo "$texture_mb" | awk '{ printf "%.0f", 1.25 * $1 }') MB"
