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
# MIME and application databases up to date, or, where the installation or
# the editors made them and nothing else is left in them, removes them with
# the folders they made (the editors note theirs in the user's settings
# folder, desktop-files.txt), so the databases are as they were before.
set -u

here=$(cd "$(dirname "$0")" && pwd -P)
list="$here/installed-files.txt"
if [ ! -r "$list" ]; then
    echo "uninstall.sh: no list of an installation beside it ($list); nothing removed" >&2
    exit 1
fi
data=$(sed -n 's/^data //p' "$list")
folders=$(sed -n 's/^folder //p' "$list")
# What the installed editors made in the user's data folder.
record=${XDG_CONFIG_HOME:-$HOME/.config}/VLM/desktop-files.txt
user_folders=
user_caches=
if [ -f "$record" ]; then
    user_folders=$(sed -n 's/^folder //p' "$record")
    user_caches=$(sed -n 's/^cache //p' "$record")
fi

# Whether the installation or the editors made this folder.
made() {
    printf '%s\n%s\n' "$folders" "$user_folders" | grep -Fxq -- "$1"
}

# Whether the editors made this cache (it was not there before them).
made_cache() {
    printf '%s\n' "$user_caches" | grep -Fxq -- "$1"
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

# The databases of each data folder the lists' type packages or entries left:
# brought up to date, or gone where they were made for what has now gone.
refresh() {
    share=$1
    if [ -d "$share/mime" ]; then
        if made "$share/mime" && no_files "$share/mime/packages"; then
            rm -rf -- "$share/mime"
        elif command -v update-mime-database >/dev/null; then
            update-mime-database "$share/mime" >/dev/null 2>&1
        fi
    fi
    apps=$share/applications
    if [ -d "$apps" ]; then
        if made "$apps" &&
            [ -z "$(find "$apps" -type f ! -name mimeinfo.cache -print | head -n 1)" ]; then
            rm -rf -- "$apps"
        else
            if command -v update-desktop-database >/dev/null; then
                update-desktop-database "$apps" >/dev/null 2>&1
            fi
            # A database the editors started that lists no type is none.
            if made_cache "$apps/mimeinfo.cache" &&
                ! grep -q '=' "$apps/mimeinfo.cache" 2>/dev/null; then
                rm -f -- "$apps/mimeinfo.cache"
            fi
        fi
    fi
}
refresh "$data"
if [ -n "$user_changed" ] && [ "$user_data" != "$data" ]; then
    refresh "$user_data"
fi

# The folders the installation and the editors made, children before
# parents, when empty.
printf '%s\n%s\n' "$folders" "$user_folders" | LC_ALL=C sort -r -u | while IFS= read -r folder; do
    [ -n "$folder" ] && [ -d "$folder" ] && rmdir -- "$folder" 2>/dev/null && echo "Removed: $folder/"
done

# The record goes with the last of the user's registrations.
if [ -f "$record" ] && ! ls "$user_data"/applications/vlm-*.desktop >/dev/null 2>&1; then
    rm -f -- "$record"
fi
exit 0
