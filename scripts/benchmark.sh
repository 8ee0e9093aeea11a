#!/bin/sh
# Start-up benchmark: builds, then measures in one run, on the real program and the
# generated asset tree, under a virtual display with OpenAL's null output:
#   - the time from process start to the first frame the game shows, and the game's
#     own "INFO: Game loaded in" figure;
#   - the game's peak resident memory, and the texture bytes it made before its first
#     frame with their largest side;
#   - over the same sheets, each in its own process: the previous loader (every start-up
#     sheet one whole texture, through the game's sheet loader), the game's packed load
#     alone, the straightforward load (each sheet loaded with SFML's loadFromFile, masked,
#     made a texture, one after the other) and the floor (textures of the sizes the game
#     now makes, made from pixels already in memory);
#   - the median and 99th percentile CPU time of a fight frame (update and draw) over a
#     played minute, and of its wall-clock time.
# RUNS=n repeats every measurement n times (default 3) and reports the medians.
# CORES=n runs everything, the virtual display too, on the first n cores only.
set -e
cd "$(dirname "$0")/.."
if [ -z "$GK_BENCHMARK_DISPLAY" ]; then
    scripts/install-deps.sh
    scripts/build.sh >/dev/null
    export GK_BENCHMARK_DISPLAY=1 ALSOFT_DRIVERS=null
    pin=${CORES:+taskset -c 0-$((CORES - 1))}
    exec $pin xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

RUNS=${RUNS:-3}
cd build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One game run: the first frame ends it (the preloaded helper exits at the first swap, and
# writes its time, the texture bytes made until then and their largest side).
measure_game() {
    start=$(date +%s%N)
    GK_FIRST_FRAME_FILE="$work/frame" LD_PRELOAD="$PWD/tools/libfirst-frame.so" \
        /usr/bin/time -f "%M" -o "$work/rss" ./grimmor-krastle >"$work/out" 2>"$work/err" || true
    if [ ! -s "$work/frame" ]; then
        echo "the game showed no frame; its error stream:" >&2
        cat "$work/err" >&2
        exit 1
    fi
    read -r frame bytes side <"$work/frame"
    echo "$((frame - start))" | awk '{ print $1 / 1e9 }' >>"$work/game.seconds"
    echo "$bytes" >>"$work/game.bytes"
    echo "$side" >>"$work/game.side"
    tail -n 1 "$work/rss" >>"$work/game.rss"
    sed -n 's/^INFO: Game loaded in \(.*\)s!$/\1/p' "$work/out" >>"$work/game.loaded"
    rm -f "$work/frame"
}

# The value after the given name on the sheet bench's line.
field() { awk -v name="$1" '{ for (i = 1; i < NF; i++) if ($i == name) print $(i + 1) }' "$2"; }

# One run of the sheet benchmark in the given mode, in its own process.
measure_sheets() {
    /usr/bin/time -f "%M" -o "$work/rss" ./tools/sheet-bench "$@" >"$work/out" 2>"$work/err"
    field seconds "$work/out" >>"$work/$1.seconds"
    field textureBytes "$work/out" >>"$work/$1.bytes"
    field largestSide "$work/out" >>"$work/$1.side"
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
# The floor makes textures of the sizes the packed load makes: one untimed load finds them.
./tools/sheet-bench sizes >"$work/sizes" 2>"$work/err"
for run in $(seq "$RUNS"); do
    measure_game
    for mode in previous packed straightforward; do
        measure_sheets "$mode"
    done
    measure_sheets floor "$work/sizes"
    measure_fight
done

# MB here are 1,048,576 bytes; peak RSS comes in kB.
mb() { awk '{ printf "%.0f", $1 / 1048576 }'; }
rss_mb() { median "$1" | awk '{ printf "%.0f", $1 / 1024 }'; }
row() { printf "%-42s %9s %14s %11s %8s\n" "$1" "$2" "$3" "$4" "$5"; }
# A measured row: seconds, peak RSS, texture MB and largest side, each the median of the runs.
measured_row() {
    row "$1" "$(median "$work/$2.seconds")" "$(rss_mb "$work/$2.rss")" \
        "$(median "$work/$2.bytes" | mb)" "$(median "$work/$2.side")"
}
verdict() { awk -v value="$2" -v limit="$3" -v what="$1" \
    'BEGIN { printf "  %-48s %s: %s\n", what " <= " limit, value, value <= limit ? "pass" : "FAIL" }'; }

loaded=$([ -s "$work/game.loaded" ] && median "$work/game.loaded" || true)
cores=$(nproc)
echo "Start-up benchmark, median of $RUNS runs, on $cores cores;" \
    "load average (1 minute) $load_before before, $(cut -d' ' -f1 /proc/loadavg) after"
row "" "seconds" "peak RSS (MB)" "texture MB" "largest"
measured_row "game now: start to first frame" game
row "game now: \"INFO: Game loaded in\"" "${loaded:-(none)}" "" "" ""
measured_row "previous loader (sheet bench)" previous
measured_row "packed load alone (sheet bench)" packed
measured_row "straightforward load" straightforward
measured_row "floor (the game's textures, from memory)" floor
row "fight frame CPU, median (ms)" "$(median "$work/fight.median")" "" "" ""
row "fight frame CPU, 99th percentile (ms)" "$(median "$work/fight.p99")" "" "" ""
row "fight frame wall, median (ms)" "$(median "$work/fight.wall.median")" "" "" ""
row "fight frame wall, 99th percentile (ms)" "$(median "$work/fight.wall.p99")" "" "" ""

first=$(median "$work/game.seconds")
first_limit=$([ "$cores" -le 2 ] && echo 2.5 || echo 1.5)
echo "targets:"
verdict "first frame (s) on $cores cores" "$first" "$first_limit"
verdict "first frame / straightforward load" \
    "$(awk -v a="$first" -v b="$(median "$work/straightforward.seconds")" 'BEGIN { printf "%.3f", a / b }')" 0.07
verdict "game texture MB" "$(median "$work/game.bytes" | mb)" 150
verdict "game peak RSS (MB)" "$(rss_mb "$work/game.rss")" 350
