#!/bin/sh
# Removes an installation of the VLM programs. Installed into the program
# directory (<prefix>/lib/vlm) beside installed-files.txt, the list the
# installation wrote; run it from there:
#
#     <prefix>/lib/vlm/uninstall.sh
#
# It deletes every file the installation put in place, the folders it made
# once they are empty, and the file types and desktop entries the installed
# editors registered for the user who runs it; then it brings the desktop's
# MIME and application caches up to date (or removes them with the folders
# the installation made, when nothing else is left in them).
set -u

here=$(cd "$(dirname "$0")" && pwd -P)
list="$here/installed-files.txt"
if [ ! -r "$list" ]; then
    echo "uninstall.sh: no list of an installation beside it ($list); nothing removed" >&2
    exit 1
fi
data=$(sed -n 's/^data //p' "$list")
folders=$(sed -n 's/^folder //p' "$list")

# Whether the installation made this folder.
made() {
    printf '%s\n' "$folders" | grep -Fxq -- "$1"
}

# Whether a folder holds no file (sub-folders of nothing count as empty).
no_files() {
    [ -z "$(find "$1" -type f -print 2>/dev/null | head -n 1)" ]
}

# The user's own registrations by the programs of this folder: their desktop
# entries name a program here, and each has the type package of its MimeType.
user_data=${XDG_DATA_HOME:-$HOME/.local/share}
user_changed=
for entry in "$user_data"/applications/vlm-*.desktop; do
    [ -f "$entry" ] || continue
    grep -Fq -- "Exec=\"$here/" "$entry" || continue
    type=$(sed -n 's/^MimeType=application\/x-vlm-\([^;]*\);.*/\1/p' "$entry")
    rm -f -- "$entry"
    [ -n "$type" ] && rm -f -- "$user_data/mime/packages/vlm-$type.xml"
    echo "Removed: $entry"
    user_changed=yes
done

# The installation's files (this script and the list among them).
sed -n 's/^file //p' "$list" | while IFS= read -r file; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file" && echo "Removed: $file"
    fi
done

# The caches of each data folder the lists' type packages or entries left.
refresh() {
    share=$1
    if [ -d "$share/mime" ]; then
        if made "$share/mime" && no_files "$share/mime/packages"; then
            rm -rf -- "$share/mime"
        elif command -v update-mime-database >/dev/null; then
            update-mime-database "$share/mime" >/dev/null 2>&1
        fi
    fi
    if [ -d "$share/applications" ]; then
        if made "$share/applications" &&
            [ -z "$(find "$share/applications" -type f ! -name mimeinfo.cache -print | head -n 1)" ]; then
            rm -rf -- "$share/applications"
        elif command -v update-desktop-database >/dev/null; then
            update-desktop-database "$share/applications" >/dev/null 2>&1
        fi
    fi
}
refresh "$data"
if [ -n "$user_changed" ] && [ "$user_data" != "$data" ]; then
    refresh "$user_data"
fi

# The folders the installation made, children before parents, when empty.
printf '%s\n' "$folders" | while IFS= read -r folder; do
    [ -n "$folder" ] && [ -d "$folder" ] && rmdir -- "$folder" 2>/dev/null && echo "Removed: $folder/"
done
exit 0
