#!/usr/bin/env bash
# Installed the way a player installs it: `make install` into a staging folder (DESTDIR) whose
# path has spaces, the installed tree then moved elsewhere (it finds its parts from where it is),
# the installed command started from an unrelated folder with a fresh HOME that has no .local: the
# window appears, the default res.cfg is in the player's folder, Escape ends it with 0. Then the
# player's own damaged particle.bmp is read instead of the installed one (its bitmap message
# shows), a folder named like a data file and a link left by an older install are mended, the
# launcher refuses what it cannot use with a message, the menu entry and metainfo validate, and
# `make uninstall` removes every installed file.
# Usage: bash install.sh <kavo-ship program> <data folder>   (the program of the build to install)
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
build=$(dirname "$program")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/xvfb_session.bash"

# --- install --------------------------------------------------------------------------------------
# The build is done: only the install itself runs (make -o build), from the build of this test run.
stage="$work_dir/staging area"
make -s -C "$root" -o build install BUILD_DIR="$build" DESTDIR="$stage" PREFIX=/usr/local \
    >"$work_dir/install.log" 2>&1 || fail "make install failed: $(cat "$work_dir/install.log")"
prefix="$stage/usr/local"

[[ -x $prefix/bin/kavo-ship ]] || fail "no command bin/kavo-ship"
[[ -x $prefix/libexec/kavo-ship/kavo-ship ]] || fail "no program libexec/kavo-ship/kavo-ship"
data_files=(ship.3ds transp.3ds enemy.3ds ship_tex.bmp enemy_tex.bmp tzlogo.bmp bckgr.bmp
    particle.bmp expl.bmp reticle.bmp engine_hum.wav gun_shot.wav hit.wav explosion_small.wav
    explosion_big.wav cargo_release.wav enemy_respawn.wav)
for file in "${data_files[@]}"; do
    cmp -s "$data/$file" "$prefix/share/kavo-ship/$file" || fail "share/kavo-ship/$file is not the built one"
done
[[ $(find "$prefix/share/kavo-ship" -type f | wc -l) -eq ${#data_files[@]} ]] ||
    fail "share/kavo-ship holds other files than the data files"

desktop=("$prefix"/share/applications/*.desktop)
[[ -f ${desktop[0]} ]] || fail "no desktop entry"
desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate refuses the menu entry"
if ! grep -qx 'Exec=kavo-ship' "${desktop[0]}" || ! grep -qx 'Icon=kavo-ship' "${desktop[0]}"; then
    fail "the menu entry does not run kavo-ship with its icon"
fi

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[[ -f ${metainfo[0]} ]] || fail "no AppStream metainfo"
appstreamcli validate --no-net "${metainfo[0]}" >"$work_dir/appstream.log" 2>&1 ||
    fail "appstreamcli refuses the metainfo: $(cat "$work_dir/appstream.log")"
grep -q "<launchable type=\"desktop-id\">$(basename "${desktop[0]}")</launchable>" "${metainfo[0]}" ||
    fail "the metainfo does not launch the installed desktop entry"
# Its screenshots are the README's pictures.
while read -r picture; do
    [[ -f $root/docs/$picture ]] || fail "screenshot $picture is not in docs/"
done < <(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "${metainfo[0]}")

# Icons drawn from the ship: transparent corners, the ship in the middle.
for size in 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kavo-ship.png
    [[ $(identify -format '%m %w %h' "$icon" 2>/dev/null) == "PNG $size $size" ]] ||
        fail "no ${size} px PNG icon"
    [[ $(convert "$icon" -format '%[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info:) == "0 1" ]] ||
        fail "the $size px icon is not a shape on a transparent square"
done

man_page=$prefix/share/man/man6/kavo-ship.6
[[ -f $man_page ]] || fail "no manual page man6/kavo-ship.6"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" 2>&1 >/dev/null) ||
    fail "man cannot show the manual page"
[[ -z $man_warnings ]] || fail "the manual page has warnings: $man_warnings"

# --- moved, and started the way a player starts it -----------------------------------------------
installed="$work_dir/moved game"
mv "$prefix" "$installed"
command=$installed/bin/kavo-ship
home="$work_dir/player home"
folder=$home/.local/share/kavo-ship
elsewhere="$work_dir/some other folder"
mkdir -p "$home" "$elsewhere"

# Starts the installed command as the player, from the unrelated folder, in a process group of its
# own (a message box is drawn by a child it forks); the output goes to program.log.
start_player() {
    cd "$elsewhere"
    env -u XDG_DATA_HOME HOME="$home" setsid "$command" >"$work_dir/program.log" 2>&1 &
    program_pid=$!
}

# Polls up to $1 seconds for the game window and prints its id.
game_window() {
    local deadline=$((SECONDS + $1)) window
    while ((SECONDS < deadline)); do
        kill -0 "$program_pid" 2>/dev/null || fail "the game ended before its window appeared"
        window=$(xdotool search --onlyvisible --name '^Kavo Ship - OpenGL$' 2>/dev/null | head -n 1) || true
        [[ -n $window ]] && echo "$window" && return 0
        sleep 0.2
    done
    fail "the game window did not appear within $1 seconds"
}

# Polls up to $1 seconds for the first frame: the HUD's green status lines at the top left. Keys
# sent before it would be read before a frame runs, and missed.
wait_for_hud() {
    local deadline=$((SECONDS + $1)) green
    while ((SECONDS < deadline)); do
        kill -0 "$program_pid" 2>/dev/null || fail "the game ended before it drew a frame"
        import -window root "$work_dir/shot.png" 2>/dev/null || fail "no screenshot"
        green=$(convert "$work_dir/shot.png" -crop 300x70+0+0 +repage \
            -fx 'g > 0.78 && r < 0.55 && b < 0.55' -format '%[fx:round(mean * w * h)]' info:)
        ((green > 150)) && return 0
        sleep 0.3
    done
    fail "no HUD on the screen within $1 seconds"
}

# Escape, held for a few frames, with the game window focused (the one that is there now: the
# start-up may have made the window again for multisampling).
quit_game() {
    xdotool windowfocus --sync "$(game_window 10)" keydown Escape
    sleep 0.5
    xdotool keyup Escape
}

# The id of a message box titled "Error", if one is mapped.
error_box() {
    xwininfo -root -tree | awk '$2 == "\"Error\":" { print $1; exit }'
}

start_xvfb
start_player
game_window 60 >/dev/null
[[ -L $folder/ship.3ds && $(readlink "$folder/ship.3ds") == "$installed/share/kavo-ship/ship.3ds" ]] ||
    fail "the player's folder does not link the installed ship.3ds"
# The default res.cfg appears once the window has been created.
for _ in $(seq 50); do [[ -f $folder/res.cfg ]] && break; sleep 0.1; done
cmp -s "$folder/res.cfg" <(printf '%s\n' \
    $'1024 768 32 \t// resolution, bitrate' \
    $'85 \t\t// refresh rate' \
    $'1 \t\t// vertex buffer; 0 - off, 1 - on' \
    $'2 \t\t// multisampling; 0 - off, 2,4,8,16,... - number of samples' \
    $'1 \t\t// background, 0 - off, 1 - on') ||
    fail "the player's folder holds no default res.cfg"
wait_for_hud 60
[[ -z $(ls -A "$elsewhere") ]] || fail "the game wrote into the folder it was started from"
quit_game
expect_clean_exit 30

# --- the player's own files, and what an older install or an accident left behind ----------------
rm "$folder/particle.bmp"
printf 'BM this is no bitmap' >"$folder/particle.bmp"
rm "$folder/ship.3ds"
mkdir "$folder/ship.3ds"
ln -sfn "/nonexistent/old prefix/share/kavo-ship/ship_tex.bmp" "$folder/ship_tex.bmp"
start_player

# The damaged bitmap is the player's copy, so the game says so; every box is answered (there is
# no window manager to give it the keyboard) and the game plays on without that texture.
deadline=$((SECONDS + 60)) boxes=0 quiet_since=$SECONDS
while ((SECONDS < deadline)); do
    kill -0 "$program_pid" 2>/dev/null || fail "the game ended while showing its messages"
    box=$(error_box)
    if [[ -n $box ]]; then
        xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
        boxes=$((boxes + 1)) quiet_since=$SECONDS
    elif ((boxes > 0 && SECONDS - quiet_since >= 3)); then
        break
    fi
    sleep 0.2
done
((boxes > 0)) || fail "no message box for the damaged particle.bmp"
grep -qxF 'Error: Unknown DIB file format.' "$work_dir/program.log" ||
    fail "the message is not the bitmap reader's"
grep -q '^kavo-ship: particle.bmp: .*BMP3:' "$work_dir/program.log" ||
    fail "standard error does not name the damaged particle.bmp and how to save it"
# Unfocused, the game neither draws nor plays: give it the keyboard back.
xdotool windowfocus --sync "$(game_window 30)"
wait_for_hud 60
quit_game
expect_clean_exit 30

cmp -s "$data/particle.bmp" "$installed/share/kavo-ship/particle.bmp" ||
    fail "the installed particle.bmp was changed"
[[ -d $folder/ship.3ds.not-a-file && -L $folder/ship.3ds ]] ||
    fail "the folder named ship.3ds was not moved aside for the installed model"
[[ $(readlink "$folder/ship_tex.bmp") == "$installed/share/kavo-ship/ship_tex.bmp" ]] ||
    fail "the link into an older install was not mended"
grep -q 'ship.3ds.*was not a file; moved it to' "$work_dir/program.log" ||
    fail "no word about the folder moved aside"

# --- what the launcher cannot use: a message and a failure status, never the game ----------------
expect_refusal() { # what it must say, then env's options and assignments (and a command to wrap)
    local said=$1 status=0
    shift
    # Without a display a game that starts after all ends at once; the time limit is for the rest.
    (cd "$elsewhere" && timeout 30 env -u DISPLAY "$@" "$command") >"$work_dir/refused.log" 2>&1 ||
        status=$?
    ((status != 0)) || fail "the launcher started with $*"
    grep -q "^kavo-ship: $said" "$work_dir/refused.log" ||
        fail "with $*, the launcher said: $(cat "$work_dir/refused.log")"
}
touch "$work_dir/a file"
expect_refusal "cannot create the player's folder" HOME="$home" XDG_DATA_HOME="$work_dir/a file"
expect_refusal "HOME is not set" -u HOME -u XDG_DATA_HOME
chmod o+w "$folder"
expect_refusal "the player's folder .* may be written by others" -u XDG_DATA_HOME HOME="$home"
chmod o-w "$folder"
# A read-only folder missing its links. Root may write anywhere, so that case runs as nobody.
readonly_home="$work_dir/read only"
mkdir -p "$readonly_home/.local/share/kavo-ship"
chmod 555 "$readonly_home/.local/share/kavo-ship"
if [[ $(id -u) -ne 0 ]]; then
    expect_refusal "cannot link the installed" -u XDG_DATA_HOME HOME="$readonly_home"
elif command -v setpriv >/dev/null; then
    chmod 755 "$work_dir"
    chown -R 65534:65534 "$readonly_home"
    expect_refusal "cannot link the installed" -u XDG_DATA_HOME HOME="$readonly_home" \
        setpriv --reuid=65534 --regid=65534 --clear-groups --
else
    echo "note: the read-only folder is not tried (root, and no setpriv to drop the privilege)"
fi

# --- options: the command passes the game's own on; a bad one is refused before anything shows ---
status=0
(cd "$elsewhere" && timeout 30 env -u XDG_DATA_HOME HOME="$home" "$command" --size 0x0) \
    >"$work_dir/option.log" 2>&1 || status=$?
((status == 2)) && grep -q '^kavo-ship: --size takes WIDTHxHEIGHT' "$work_dir/option.log" ||
    fail "a bad --size gave status $status: $(cat "$work_dir/option.log")"
env -u XDG_DATA_HOME HOME="$home" "$command" --help >"$work_dir/help.log" 2>&1 ||
    fail "--help failed: $(cat "$work_dir/help.log")"
grep -q -- '--list-modes' "$work_dir/help.log" && grep -qF "$folder" "$work_dir/help.log" ||
    fail "--help lists neither the game's options nor the player's folder: $(cat "$work_dir/help.log")"

# --- uninstall, where the tree now is ------------------------------------------------------------
make -s -C "$root" uninstall PREFIX="$installed" >"$work_dir/uninstall.log" 2>&1 ||
    fail "make uninstall failed: $(cat "$work_dir/uninstall.log")"
left=$(find "$installed" -mindepth 1)
[[ -z $left ]] || fail "make uninstall left: $left"
echo "PASS"
