#!/bin/bash
# desktop_files_check.sh SOURCE WORK: the desktop entry, the MIME type and the manual pages, checked
# by the tools of the desktop and of man; and the MIME type's default application, as the desktop
# sees it. Exits 77 (skipped) when a tool is missing (scripts/packages.sh lists their packages).
set -euo pipefail
source_dir=$1 work=$2
fail() { echo "desktop check: $*" >&2; exit 1; }
for tool in desktop-file-validate xmllint update-mime-database update-desktop-database gio man; do
    command -v "$tool" >/dev/null || { echo "desktop check: $tool is not installed" >&2; exit 77; }
done
desktop=$source_dir/packaging/desktop

said=$(desktop-file-validate "$desktop/tendril.desktop" 2>&1) || fail "desktop-file-validate: $said"
! grep -E 'error:|warning:' <<<"$said" || fail "desktop-file-validate: $said"
xmllint --noout "$desktop/tendril.xml" || fail "tendril.xml is not well-formed"

# A desktop of its own: the entry, the MIME type and a stand-in program that gio finds on PATH.
rm -rf "$work" && mkdir -p "$work/share/applications" "$work/share/mime/packages" "$work/home" "$work/config" "$work/bin"
cp "$desktop/tendril.desktop" "$work/share/applications/"
cp "$desktop/tendril.xml" "$work/share/mime/packages/"
printf '#!/bin/sh\n' >"$work/bin/tendril" && chmod +x "$work/bin/tendril"
update-mime-database "$work/share/mime" || fail "update-mime-database refused tendril.xml"
update-desktop-database "$work/share/applications" || fail "update-desktop-database refused tendril.desktop"
printf '[Main]\naxiom=F\n' >"$work/no-extension"
desk() {
    env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$work/share" \
        XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/config" "$@"
}
default=$(desk gio mime application/x-tendril)
default=${default%%$'\n'*}
[[ $default == *"tendril.desktop"* ]] || fail "gio mime: $default"
for file in "$source_dir/examples/koch-snowflake.tdl" "$work/no-extension"; do
    type=$(desk gio info -a standard::content-type "$file" | sed -n 's/.*content-type: //p')
    [ "$type" = application/x-tendril ] || fail "$file is $type"
done

for page in "$source_dir"/packaging/man/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANPAGER=cat man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
echo "desktop files and manual pages pass"
