#!/bin/sh
# Runs the probe several times side by side, each on an X server of its own as the tests are,
# and sums up what they saw:
#   run.sh PROBE COUNT LOGDIR [NAME=value...] [-- probe arguments...]
# e.g. run.sh build/tools/stall-probe/stall-probe 8 /tmp/probe-on -- --frames 4000 --spin-us 50
#      run.sh build/tools/stall-probe/stall-probe 8 /tmp/probe-off LP_NUM_THREADS=0 -- --frames 4000
set -u
probe=$(realpath "$1")
count=$2
logs=$3
shift 3
settings=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    settings="$settings $1"
    shift
done
[ $# -gt 0 ] && shift
launcher="$(dirname "$0")/../../tests/with-own-display.sh"
mkdir -p "$logs"
i=0
while [ "$i" -lt "$count" ]; do
    # shellcheck disable=SC2086
    "$launcher" $settings "$probe" "$@" >"$logs/probe-$i.log" 2>&1 &
    i=$((i + 1))
done
wait
stalls=$(grep -l "STALL" "$logs"/probe-*.log | wc -l)
clean=$(grep -l "destroys during a broadcast" "$logs"/probe-*.log | wc -l)
echo "runs: $count, finished: $clean, stalled: $stalls"
grep -h "frames of\|STALL" "$logs"/probe-*.log
