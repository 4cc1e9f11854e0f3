#!/usr/bin/env bash
# Installs the Debian packages one kind of work needs, but only those missing, so a second `make`
# costs nothing. Uses sudo when not root.
#   install-deps.sh run      build and play (make run, make install): compilers, libraries, fonts
#   install-deps.sh package  the above, and what CPack needs for the Debian package (make package)
#   install-deps.sh test     the above, and the test tools (make test, bench, soak)
#   install-deps.sh fuzz     build and play, and clang's libFuzzer (make fuzz)
set -euo pipefail

run_packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-mixer-dev lib3ds-dev libxrandr-dev
    libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0
    libfontconfig-dev libfreetype-dev
    libpng-dev # the menu icons are drawn at build time and written as PNG
    fonts-dejavu-core fonts-dejavu-extra
    xfonts-base # the X11 message box draws its text in a core X font; without one no box appears
    # the title bar and borders of the game's window on GNOME, whose compositor draws none for
    # Wayland clients: SDL draws them through libdecor and this plugin
    libdecor-0-plugin-1-cairo
)
# dpkg-shlibdeps computes the package's library dependencies; CPack finds the binaries with file.
package_packages=(dpkg-dev file)
test_packages=(
    googletest libgtest-dev libbenchmark-dev
    xvfb xdotool x11-utils imagemagick
    xserver-xorg-core xserver-xorg-video-dummy
    # the desktops the program is tried on (tests/e2e/desktops.sh); weston brings weston-terminal,
    # the other client that takes the focus; dbus-x11 is what would launch a stray session bus
    weston xwayland mutter kwin-wayland sway openbox xterm dbus-x11
    desktop-file-utils appstream lintian
)
fuzz_packages=(clang-14 libclang-rt-14-dev)

need=${1:-run}
case $need in
run) packages=("${run_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
fuzz) packages=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
*)
    echo "usage: $0 [run|package|test|fuzz]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "error: these packages are missing and this user cannot install them (not root, no sudo):" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them with your package manager, then run make again." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
