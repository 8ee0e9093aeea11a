#!/bin/sh
# Makes the Debian package from the build directory's install, into a folder of its own,
# and checks it as an archive would: its files, the dependencies dpkg-shlibdeps found, a
# stripped program, and lintian's verdict: an error or a warning fails, save those the
# package itself overrides, each with its reason (packaging/lintian-overrides).
#   check-package.sh CPACK BUILD_DIR
set -u
cpack=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/gk-package-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    exit 1
fi
set -- "$work"/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "FAIL: cpack made no single package" >&2
    cat "$work/cpack.log" >&2
    exit 1
fi
deb=$1
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Paths as ./usr/..., one a line, and their owners.
dpkg-deb -c "$deb" >"$work/listing"
awk '{ print $6 }' "$work/listing" | sed 's|/$||' >"$work/paths"
awk '$2 != "root/root" { print $6 }' "$work/listing" >"$work/not-root"
[ -s "$work/not-root" ] && fail "files not owned by root: $(head -3 "$work/not-root")"
grep -v '^\./usr\(/\|$\)\|^\.$' "$work/paths" >"$work/outside" && fail "files outside /usr: $(head -3 "$work/outside")"
grep '/\.' "$work/paths" >"$work/hidden" && fail "hidden files: $(head -3 "$work/hidden")"

data=./usr/share/games/grimmor-krastle
for path in ./usr/games/grimmor-krastle ./usr/lib/games/grimmor-krastle/grimmor-krastle \
    ./usr/share/applications/grimmor-krastle.desktop \
    ./usr/share/doc/grimmor-krastle/copyright ./usr/share/doc/grimmor-krastle/changelog.Debian.gz \
    ./usr/share/man/man6/grimmor-krastle.6.gz ./usr/share/lintian/overrides/grimmor-krastle \
    ./usr/share/icons/hicolor/16x16/apps/grimmor-krastle.png \
    ./usr/share/icons/hicolor/48x48/apps/grimmor-krastle.png \
    ./usr/share/icons/hicolor/128x128/apps/grimmor-krastle.png; do
    grep -qxF "$path" "$work/paths" || fail "missing $path"
done
# Every generated picture and sound, and the font's licence beside the font.
(cd "$build" && find resources audio -type f ! -name '.*') >"$work/built"
[ "$(wc -l <"$work/built")" -gt 10 ] || fail "the build directory holds no generated assets"
while read -r file; do
    grep -qxF "$data/$file" "$work/paths" || fail "missing $data/$file"
done <"$work/built"
grep -qxF "$data/resources/Fuente/grimmorKrastle1-copyright.txt" "$work/paths" ||
    fail "the font's licence is not beside it"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libsfml-graphics2.5 libsfml-window2.5 libsfml-audio2.5 libsfml-system2.5 \
    libspng0 libc6 libstdc++6; do
    echo ", $depends," | grep -q ", $package[ ,]" || fail "Depends lacks $package"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"

dpkg-deb -x "$deb" "$work/root"
file "$work/root/usr/lib/games/grimmor-krastle/grimmor-krastle" | grep -q ', stripped' ||
    fail "the program is not stripped"
sh -n "$work/root/usr/games/grimmor-krastle" || fail "the launcher is not a valid shell script"

lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1
verdict=$?
grep -v 'running with root privileges' "$work/lintian"
[ "$verdict" -eq 0 ] || fail "lintian found errors or warnings (exit $verdict)"

[ "$failures" -eq 0 ]
