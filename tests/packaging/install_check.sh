#!/bin/bash
# install_check.sh BUILD STAGE HAVE_PROGRAM: installs BUILD into STAGE with DESTDIR, checks the tree,
# and renders an example with the installed tendril-render for a user who never registered anything.
set -euo pipefail
build=$1 stage=$2 have_program=$3
fail() { echo "install check: $*" >&2; exit 1; }

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 || { cat "$stage.log" >&2; fail "install failed"; }
root=$stage/usr
libdir=$(cd "$root" && find lib* -name liborvimage.so -printf '%h\n' | head -n 1)
[ -n "$libdir" ] || fail "no liborvimage.so under $root"
[ "$(basename "$libdir")" = tendril ] || fail "the server is not in a tendril folder of its own: $libdir"

expected=(
    bin/tendril-render bin/regsvr "$libdir/liborvimage.so"
    share/tendril/manual.html share/tendril/examples/koch-snowflake.tdl share/tendril/examples/tree-3d-fir.tdl
    share/tendril/registry.reg
    share/applications/tendril.desktop share/mime/packages/tendril.xml share/thumbnailers/tendril.thumbnailer
    share/icons/hicolor/scalable/apps/tendril.svg share/icons/hicolor/16x16/apps/tendril.png
    share/icons/hicolor/256x256/apps/tendril.png
    share/man/man1/tendril.1.gz share/man/man1/tendril-render.1.gz share/man/man1/regsvr.1.gz
)
[ "$have_program" = 1 ] && expected+=(bin/tendril)
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "missing $file"
done
[ ! -e "$root/share/tendril/registry.reg.lock" ] || fail "the registry's lock file was installed"

# The manual shows every example as the picture drawn when it was built, and everything it shows is
# installed beside it.
manual=$root/share/tendril/manual.html
for example in "$root"/share/tendril/examples/*.tdl; do
    name=$(basename "$example" .tdl)
    grep -qF "<img src=\"gallery/$name.png\"" "$manual" || fail "the manual does not show $name"
done
for shown in $(grep -o '<img src="[^"]*"' "$manual" | sed 's/<img src="\(.*\)"/\1/'); do
    [ -f "$root/share/tendril/$shown" ] || fail "the manual shows $shown, which is not installed"
done
grep -qF '<img src="gallery/dragon-curve-growth.gif"' "$manual" || fail "the manual shows no growth animation"

# The registration names the server relative to itself: nothing of the stage or the build in it.
registry=$(cat "$root/share/tendril/registry.reg")
grep -qF "@=\"../../$libdir/liborvimage.so\"" <<<"$registry" || fail "registry does not name the server relatively: $registry"
! grep -qF "$stage" <<<"$registry" || fail "registry names the staging folder"
for program in "$root"/bin/* "$root/$libdir/liborvimage.so"; do
    ! readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -qF "$build" || fail "$program looks for libraries in the build"
done

# A user who never registered: empty data home, the installed share folder as the only data folder.
home=$stage.home
rm -rf "$home" && mkdir -p "$home/data" "$home/config"
picture=$stage.pictures
rm -rf "$picture" && mkdir -p "$picture"
run() { env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" "$@"; }
run XDG_DATA_DIRS="$root/share" "$root/bin/tendril-render" "$root/share/tendril/examples/koch-snowflake.tdl" \
    "$picture/snowflake.png" || fail "the installed tendril-render did not render"
# A prefix that no data folder names still finds the registration of its own share folder.
run XDG_DATA_DIRS=/nonexistent "$root/bin/tendril-render" --size 64 "$root/share/tendril/examples/plant-a.tdl" \
    "$picture/plant.png" || fail "the installed tendril-render did not find its own prefix's registration"
[ -z "$(ls -A "$home/data")" ] || fail "rendering wrote into the user's data home: $(ls -RA "$home/data")"
# Without the registration, the advice names the installed regsvr and server where they are.
mv "$root/share/tendril/registry.reg" "$stage.registry"
said=$(run XDG_DATA_DIRS=/nonexistent "$root/bin/tendril-render" --new "$picture/none.png" 2>&1) && fail "rendered unregistered"
mv "$stage.registry" "$root/share/tendril/registry.reg"
[[ $said == *"register it with: $root/bin/regsvr $root/$libdir/liborvimage.so" ]] || fail "the advice is: $said"

png_size() { od -An -tx1 -j16 -N8 "$1" | tr -d ' \n'; }
[ "$(head -c 8 "$picture/snowflake.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "snowflake.png is no PNG"
[ "$(png_size "$picture/snowflake.png")" = 0000025800000258 ] || fail "snowflake.png is not 600 x 600"

# The thumbnailer's own command line, with a file manager's size, input and output file; the document
# asks for a scene, which a thumbnail never writes.
sed 's/^VRML=0/VRML=1/' "$root/share/tendril/examples/dragon-curve.tdl" >"$picture/dragon.tdl"
exec_line=$(sed -n 's/^Exec=//p' "$root/share/thumbnailers/tendril.thumbnailer")
thumbnail=$picture/thumbnail-XXXXXX
read -r -a words <<<"$exec_line"
command=()
for word in "${words[@]}"; do
    case $word in
        %s) command+=(128) ;;
        %i) command+=("$picture/dragon.tdl") ;;
        %o) command+=("$thumbnail") ;;
        *) command+=("$word") ;;
    esac
done
command[0]=$root/bin/${command[0]}
run XDG_DATA_DIRS="$root/share" "${command[@]}" || fail "the thumbnailer failed: ${command[*]}"
size=$(png_size "$thumbnail")
width=$((16#${size:0:8})) height=$((16#${size:8:8}))
{ [ "$width" -eq 128 ] || [ "$height" -eq 128 ]; } && [ "$width" -le 128 ] && [ "$height" -le 128 ] ||
    fail "the thumbnail is $width x $height, not fitted into 128 x 128"
[ ! -e "$picture/dragon.wrl" ] || fail "the thumbnailer wrote a scene beside the document"
# The installed manual pages read as the sources do.
for page in tendril tendril-render regsvr; do
    gzip -dc "$root/share/man/man1/$page.1.gz" | cmp -s - "$(dirname "$0")/../../packaging/man/$page.1" ||
        fail "share/man/man1/$page.1.gz is not packaging/man/$page.1"
done
echo "installed tree renders: $root"
