#!/bin/sh
# Starts the game with damaged picture files in copies of its asset tree and records, for each
# run, whether it reached its menu ("INFO: Game loaded in" on its output within 60 s), the load
# time it printed, its peak memory and its exit code once its window is asked to close. The
# stages are read only when a fight starts: for them the run goes on to a duel, on whichever
# stage it draws (the damaged file stands in all five), and records whether its fighters step.
#   tools/benchmark/damaged-files.sh [BUILD_DIR [OUTPUT_DIR [SLOTS]]]
# BUILD_DIR (default build) holds the game, its generated assets and the unit tests, whose
# damaged-picture suite makes the damaged files. Each run's output, its /usr/bin/time -v figures
# and the table (table.md) stay in OUTPUT_DIR (default a new folder under /tmp). SLOTS, a list
# such as "stages cursor", runs only the runs of those slots.
# Needs xvfb-run, xdotool, /usr/bin/time, xwd and convert (a screenshot of each duel) and a C
# compiler with Xlib: without a window manager under Xvfb, the close request (WM_DELETE_WINDOW)
# is sent by a helper compiled here.
set -u

# Counts the lines of the game's output that hold the text.
count() {
    grep -c "$1" "$log.out"
}

# From the intro to a duel of the first fighter against himself. The keys are paced for the
# screens to take them; the sequence starts again while no fight has started, for 60 s.
start_duel() {
    window=$(xdotool search --name "Grimmor Krastle I" | head -n 1)
    xdotool windowfocus "$window"
    builds=$(count "Loading game textures")
    tries=0
    while [ "$(count "Loading game textures")" -le "$builds" ] && [ "$tries" -lt 6 ]; do
        for key in q q q q s Return space Return; do
            xdotool keydown "$key" sleep 0.05 keyup "$key" sleep 0.5
        done
        tries=$((tries + 1))
        polls=0
        while [ "$(count "Loading game textures")" -le "$builds" ] && [ "$polls" -lt 25 ]; do
            polls=$((polls + 1))
            sleep 0.2
        done
    done
    # The fighters print their steps once the round runs.
    polls=0
    until [ "$(count "POS Y: ")" -gt 0 ] || [ "$polls" -gt 300 ]; do
        polls=$((polls + 1))
        sleep 0.2
    done
}

# One run, on the X server xvfb-run started: --run GAME TREE LOG CLOSER menu|duel
if [ "${1:-}" = "--run" ]; then
    game=$2
    tree=$3
    log=$4
    closer=$5
    until=$6
    cd "$tree" || exit 1
    ALSOFT_DRIVERS=null /usr/bin/time -v -o "$log.time" "$game" >"$log.out" 2>"$log.err" &
    timer=$!
    # Deadline of 60 s (300 polls of 0.2 s), or until the game ends.
    polls=0
    until grep -q "INFO: Game loaded in" "$log.out"; do
        kill -0 "$timer" 2>/dev/null || break
        polls=$((polls + 1))
        [ "$polls" -gt 300 ] && break
        sleep 0.2
    done
    if [ "$until" = duel ] && grep -q "INFO: Game loaded in" "$log.out"; then
        start_duel
        xwd -root -silent | convert xwd:- "$log.png"
    fi
    for window in $(xdotool search --name "Grimmor Krastle I" 2>/dev/null); do
        "$closer" "$window"
    done
    # A game stuck in its start-up never reads the request: 15 s more, then it is ended.
    polls=0
    while kill -0 "$timer" 2>/dev/null && [ "$polls" -lt 75 ]; do
        polls=$((polls + 1))
        sleep 0.2
    done
    if kill -0 "$timer" 2>/dev/null; then
        for pid in $(ps -o pid= --ppid "$timer"); do
            kill "$pid"
        done
    fi
    wait "$timer"
    exit 0
fi

source=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$source/build}" && pwd) || exit 1
out=${2:-$(mktemp -d /tmp/damaged-files-XXXXXX)}
mkdir -p "$out/files" "$out/runs"
out=$(cd "$out" && pwd)
# Each run starts this script again: from a copy, which editing the script meanwhile leaves alone.
self="$out/damaged-files.sh"
cp "$0" "$self" || exit 1

cat >"$out/close-window.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdlib.h>
/* Asks the window given by its id to close, as a window manager's close button does. */
int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL || argc < 2)
        return 1;
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = strtoul(argv[1], NULL, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
EOF
cc -O2 -o "$out/close-window" "$out/close-window.c" -lX11 || exit 1
# Copies of the game and its assets, which a build meanwhile leaves alone; one that a build
# was rewriting while it was copied is taken again.
cp "$build/grimmor-krastle" "$out/grimmor-krastle" || exit 1
for try in 1 2 3; do
    rm -rf "$out/assets"
    mkdir -p "$out/assets"
    cp -r "$build/resources" "$build/audio" "$out/assets/"
    diff -r "$build/resources" "$out/assets/resources" >/dev/null &&
        diff -r "$build/audio" "$out/assets/audio" >/dev/null && break
    echo "the assets changed while copied (try $try)" >&2
done

# The damaged files, as the unit tests make them (their suite may fail: only the files matter).
GK_KEEP_DAMAGED_PICTURES="$out/files" "$source/tests/with-own-display.sh" ALSOFT_DRIVERS=null \
    "$build/tests/grimmor-tests" --gtest_filter='DamagedPicturesTest.*' >"$out/files.log" 2>&1
for found in "$source"/tests/data/damaged/*; do
    [ -f "$found" ] && cp "$found" "$out/files/"
done

slot_paths() {
    characters=resources/Sprites/Personajes
    case $1 in
    character) echo "$characters/Vantrix.png" ;;
    four-characters)
        echo "$characters/Vantrix.png $characters/Tavo_Renn.png $characters/Mirel_Vasque.png" \
            "$characters/Dorsan_Pell.png"
        ;;
    menus) echo resources/Sprites/Varios/Menus.png ;;
    bios) echo resources/Sprites/Varios/Bios.png ;;
    endings) echo resources/Sprites/Varios/Endings.png ;;
    stages)
        for stage in Ashgarth Kessa_Altar Ostra_Hall Tharns_Keep Vel_Drog; do
            echo "resources/Sprites/Escenarios/$stage.png"
        done
        ;;
    icon) echo resources/Imagenes/Menus/icon.png ;;
    cursor) echo resources/Imagenes/Menus/icon30x30.png ;;
    esac
}

# Prints a row: kind, slot, reached, load s, peak MB, exit, wall s.
measure() {
    kind=$1
    file=$2
    slot=$3
    until=menu
    [ "$slot" = stages ] && until=duel
    name="$kind-$slot"
    tree="$out/runs/$name"
    rm -rf "$tree"
    mkdir -p "$tree"
    cp -r "$out/assets/resources" "$out/assets/audio" "$tree/"
    if [ -n "$file" ]; then
        if [ ! -f "$out/files/$file" ]; then
            echo "| $kind | $slot | (no file $file) | | | | |"
            return
        fi
        for path in $(slot_paths "$slot"); do
            cp "$out/files/$file" "$tree/$path"
        done
    fi
    log="$out/runs/$name"
    xvfb-run -a -s "-screen 0 1024x768x24" sh "$self" --run "$out/grimmor-krastle" "$tree" \
        "$log" "$out/close-window" "$until" >/dev/null 2>&1
    loaded=$(sed -n 's/^INFO: Game loaded in \([0-9.]*\)s!$/\1/p' "$log.out" | head -n 1)
    reached=no
    [ -n "$loaded" ] && reached=yes
    if [ "$until" = duel ]; then
        fought=no
        grep -q "POS Y: " "$log.out" && fought=yes
        reached="$reached, fight $fought"
    fi
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log.time")
    peak=$(((${peak:-0} + 512) / 1024))
    status=$(sed -n 's/.*Exit status: //p' "$log.time")
    signal=$(sed -n 's/.*Command terminated by signal //p' "$log.time")
    [ -n "$signal" ] && status="signal $signal"
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log.time")
    rm -rf "$tree"
    echo "| $kind | $slot | $reached | ${loaded:--} | $peak | ${status:-?} | $wall |"
}

# kind, the damaged file (none for the baseline), the slots it goes into one run each.
runs="baseline||none stages
small-menu-sheet-64x64|menu-sheet-64.png|menus bios endings icon
small-character-sheet-1x1|character-sheet-1.png|character four-characters cursor
cut-filter-five-77B|cut-filter-five.png|character menus bios endings icon cursor stages
cut-rgb-161B|cut-rgb.png|character menus bios endings icon cursor stages
nine-bytes-zeroed-128x128|nine-bytes-zeroed.png|character menus bios endings icon cursor stages
giant-header-45B|giant-header.png|four-characters menus bios icon cursor stages
rgba-ztxt-1GB|rgba-text-bomb.png|character menus icon cursor
rgb-ztxt-1GB|rgb-text-bomb.png|character menus icon cursor
tga-header-18B|giant-tga-header.png|character icon
interlaced-1bit-16384x6000|interlaced-1bit-16384x6000.png|four-characters icon stages"

{
    echo "| kind | slot | reached menu | load s | peak MB | exit | wall |"
    echo "| --- | --- | --- | --- | --- | --- | --- |"
} | tee "$out/table.md"
echo "$runs" | while IFS='|' read -r kind file slots; do
    for slot in $slots; do
        case " ${3:-$slot} " in
        *" $slot "*) ;;
        *) continue ;;
        esac
        measure "$kind" "$file" "$slot" | tee -a "$out/table.md"
    done
done
echo "runs and table in $out"
