#!/usr/bin/env bash
# The Debian package, made as `make package` makes it (CPack), here into a folder of its own:
# lintian reports no error; it depends on the libraries the program links and on the HUD's font,
# recommends the core X fonts and nothing of the build or the tests; it holds the command where
# Debian wants games, the compressed manual page, a copyright file and a changelog; and unpacked
# into another folder, its command prepares the player's folder from the unpacked data and starts
# the unpacked program.
# Usage: bash package.sh <kavo-ship program> <data folder>   (the program of the build to package)
set -euo pipefail
program=$(realpath "$1")
build=$(dirname "$program")
source "$(dirname "$0")/xvfb_session.bash"

out="$work_dir/package out"
(cd "$build" && cpack -G DEB -B "$out") >"$work_dir/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work_dir/cpack.log")"
packages=("$out"/kavo-ship_*.deb)
deb=${packages[0]}
[[ -f $deb ]] || fail "no kavo-ship_*.deb made"

command -v lintian >/dev/null || fail "lintian is not installed"
lintian "$deb" >"$work_dir/lintian.log" 2>&1 || true
if grep -q '^E: ' "$work_dir/lintian.log"; then
    fail "lintian reports errors: $(grep '^E: ' "$work_dir/lintian.log")"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 lib3ds-1-3 libfreetype6 libfontconfig1 fonts-dejavu-extra; do
    [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
[[ ! $depends =~ -dev|xvfb|xserver|googletest|clang|imagemagick ]] ||
    fail "the package depends on more than the game needs to run: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
for recommended in xfonts-base libdecor-0-plugin-1-cairo; do
    [[ $recommends == *"$recommended"* ]] || fail "$recommended is not recommended: $recommends"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in section games"

dpkg-deb -c "$deb" | awk '{ print $NF }' >"$work_dir/contents"
for path in ./usr/games/kavo-ship ./usr/libexec/kavo-ship/kavo-ship ./usr/share/kavo-ship/ship.3ds \
    ./usr/share/man/man6/kavo-ship.6.gz ./usr/share/doc/kavo-ship/copyright \
    ./usr/share/doc/kavo-ship/changelog.gz ./usr/share/icons/hicolor/256x256/apps/kavo-ship.png; do
    grep -qxF "$path" "$work_dir/contents" || fail "the package lacks $path"
done
if grep -q 'installed-files\|/bin/' "$work_dir/contents"; then
    fail "the package holds what only make install should: $(grep 'installed-files\|/bin/' "$work_dir/contents")"
fi

# Without a display the program ends at once with its own message: enough to see that the
# unpacked command found the unpacked program and data.
unpacked="$work_dir/unpacked here"
dpkg-deb -x "$deb" "$unpacked"
home="$work_dir/player home"
mkdir -p "$home"
status=0
(cd "$work_dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" \
    "$unpacked/usr/games/kavo-ship") >"$work_dir/program.log" 2>&1 || status=$?
((status != 0)) || fail "the program started without a display"
grep -q '^Error!: ' "$work_dir/program.log" || fail "the unpacked program did not run"
[[ $(readlink "$home/.local/share/kavo-ship/expl.bmp") == "$unpacked/usr/share/kavo-ship/expl.bmp" ]] ||
    fail "the player's folder does not link the unpacked data"
echo "PASS"
