#!/bin/bash
# Draws the Chattelbook program icon (cbk.ico: 16, 32, 48, 128, 256 px) and the splash picture (splash_CB2_1.png) with ImageMagick.

set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# The version is the one project() in CMakeLists.txt gives.
version="$(sed -n 's/^project(chattelbook VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")"
[ -n "$version" ] || { echo "make_resources.sh: no version in CMakeLists.txt" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

if command -v magick >/dev/null 2>&1; then
    IM=(magick)
else
    IM=(convert)
fi

# Colours of the motif: a blue ledger with cream page edges, a gold house and a white list.
COVER='#1F4E79'
SPINE='#15395B'
PAGES='#F4ECD6'
PAGE_EDGE='#C8B88E'
GOLD='#F2B134'
LIST='#FFFFFF'
TEXT_DARK='#1B2B3A'

# draw_ledger OUT DETAIL
#   Draws the motif on a transparent 256x256 canvas.
#   DETAIL=full   : house plus two list lines (for 48 px and larger)
#   DETAIL=simple : a larger house and one bold list line, pixel-aligned for 16/32 px
draw_ledger() {
    local out="$1" detail="$2"
    local house list
    if [ "$detail" = full ]; then
        house="fill $GOLD stroke none
               polygon 94,106 142,60 190,106
               rectangle 106,100 178,146
               fill $COVER rectangle 134,116 150,146
               fill $GOLD rectangle 164,66 176,92"
        list="stroke $LIST stroke-width 10 stroke-linecap round fill none
              line 124,172 186,172
              line 124,200 186,200
              stroke none fill $GOLD
              rectangle 96,166 110,178
              rectangle 96,194 110,206"
    else
        # Simplified motif on a 16-unit grid so that edges stay crisp at 16 and 32 px.
        "${IM[@]}" -size 256x256 xc:none \
            -draw "fill $PAGES stroke none rectangle 48,32 239,239" \
            -draw "fill $PAGE_EDGE stroke none rectangle 224,32 239,239 rectangle 48,224 239,239" \
            -draw "fill $COVER stroke none rectangle 16,16 207,223" \
            -draw "fill $SPINE stroke none rectangle 16,16 63,223" \
            -draw "fill $GOLD stroke none
                   polygon 64,112 128,48 192,112
                   rectangle 80,112 175,175
                   fill $COVER rectangle 112,128 143,175" \
            -draw "fill $LIST stroke none rectangle 80,192 175,207" \
            "$out"
        return
    fi
    "${IM[@]}" -size 256x256 xc:none \
        -draw "fill $PAGES stroke $PAGE_EDGE stroke-width 4
               roundrectangle 44,28 234,242 16,16" \
        -draw "stroke $PAGE_EDGE stroke-width 3 fill none
               line 216,40 216,230
               line 56,226 222,226" \
        -draw "fill $COVER stroke none
               roundrectangle 20,12 218,232 18,18" \
        -draw "fill $SPINE stroke none
               roundrectangle 20,12 70,232 18,18
               rectangle 50,12 70,232" \
        -draw "stroke $GOLD stroke-width 6 fill none
               line 24,46 66,46
               line 24,198 66,198" \
        -draw "$house" \
        -draw "$list" \
        "$out"
}

draw_ledger "$tmp/full.png" full
draw_ledger "$tmp/simple.png" simple

# Each icon size is reduced from the 256 px master; the small sizes use the simplified motif.
for s in 256 128 48; do
    "${IM[@]}" "$tmp/full.png" -filter Lanczos -resize "${s}x${s}" "$tmp/icon_$s.png"
done
for s in 32 16; do
    "${IM[@]}" "$tmp/simple.png" -scale "${s}x${s}" "$tmp/icon_$s.png"
done

# Every entry, the 256 px one too, is packed as a plain bitmap: written as PNG (what
# ImageMagick does at 256 px) it shows as coloured noise through GTK's icon loader.
entries=()
for s in 16 32 48 128 256; do
    "${IM[@]}" "$tmp/icon_$s.png" -background none -gravity center -extent "${s}x${s}" \
        -depth 8 "RGBA:$tmp/icon_$s.rgba"
    entries+=("$s:$tmp/icon_$s.rgba")
done
python3 "$here/pack_ico.py" "$here/cbk.ico" "${entries[@]}"

# Splash picture, 480x300: soft background, the motif on the left, name, subtitle and version on the right.
font_dir=/usr/share/fonts/truetype/dejavu
font_bold="$font_dir/DejaVuSans-Bold.ttf"
font_book="$font_dir/DejaVuSans.ttf"
[ -f "$font_bold" ] || font_bold="DejaVu-Sans-Bold"
[ -f "$font_book" ] || font_book="DejaVu-Sans"

"${IM[@]}" "$tmp/full.png" -filter Lanczos -resize 150x150 "$tmp/splash_icon.png"

"${IM[@]}" -size 480x300 gradient:'#FFFFFF'-'#E3ECF5' \
    -draw "fill $COVER stroke none rectangle 0,262 480,300" \
    -draw "fill $GOLD stroke none rectangle 0,258 480,262" \
    "$tmp/splash_icon.png" -geometry +28+66 -composite \
    -font "$font_bold" -pointsize 34 -fill "$TEXT_DARK" \
    -annotate +196+126 'Chattelbook' \
    -draw "stroke $GOLD stroke-width 3 line 198,142 450,142" \
    -font "$font_book" -pointsize 21 -fill "$COVER" \
    -annotate +198+176 'Home inventory' \
    -pointsize 16 -fill '#4A5A6A' \
    -annotate +198+206 "Version $version" \
    -font "$font_book" -pointsize 13 -fill '#FFFFFF' \
    -gravity southwest -annotate +28+12 'Keep a record of everything you own' \
    -depth 8 -strip "$here/splash_CB2_1.png"


# The desktop icons of the installed program are the icon's own 48, 128 and 256 px images.
icons="$here/../packaging/icons"
mkdir -p "$icons"
for entry in 2:48 3:128 4:256; do
    "${IM[@]}" "$here/cbk.ico[${entry%%:*}]" -strip "$icons/chattelbook-${entry##*:}.png"
done

echo "Wrote $here/cbk.ico, $here/splash_CB2_1.png and the desktop icons"
