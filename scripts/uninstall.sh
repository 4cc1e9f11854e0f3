#!/bin/sh
# make uninstall: removes what `make install` recorded under the same PREFIX and DESTDIR
# (libexec/kavo-ship/installed-files: files, then the folders it created, each relative to the
# prefix) and nothing else. A folder is removed only when it is empty.
# Usage: uninstall.sh INSTALL_ROOT   (DESTDIR and PREFIX joined, e.g. /usr/local)
set -eu
root=${1:?usage: uninstall.sh INSTALL_ROOT}
record=$root/libexec/kavo-ship/installed-files
if [ ! -f "$record" ]; then
    echo "make uninstall: no record of an install at $record; give the PREFIX (and DESTDIR) it was installed with" >&2
    exit 1
fi
# Read whole before anything is removed: the record lists itself.
listed=$(cat -- "$record")

inside() {
    case $1 in
    '' | /* | .. | ../* | */.. | */../* | */../) return 1 ;;
    esac
}

removed=0
while IFS= read -r relative; do
    case $relative in */ | '') continue ;; esac
    if ! inside "$relative"; then
        echo "make uninstall: skipping \"$relative\": not a path inside the install" >&2
        continue
    fi
    if [ -f "$root/$relative" ] || [ -L "$root/$relative" ]; then
        rm -f -- "$root/$relative"
        echo "Removed: $root/$relative"
        removed=$((removed + 1))
    fi
done <<LIST
$listed
LIST

while IFS= read -r relative; do
    case $relative in */) ;; *) continue ;; esac
    inside "$relative" && [ -d "$root/$relative" ] && [ ! -L "$root/${relative%/}" ] &&
        rmdir -- "$root/$relative" 2>/dev/null && echo "Removed: $root/$relative"
done <<LIST
$listed
LIST
echo "make uninstall: $removed files removed from $root"
