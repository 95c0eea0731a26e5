#!/usr/bin/env bash
# Draws the toolbar's bitmap strip: five 16x15 images (empty under the date box, Query, Left,
# Right, empty) on light grey, written as a 4-bit BMP with the standard 16-colour palette. Each
# pixel below is one hex digit, the palette index it takes: 0 black, 2 green, 7 light grey,
# F white.
set -euo pipefail
out=$1

empty=(7777777777777777 7777777777777777 7777777777777777 7777777777777777 7777777777777777
       7777777777777777 7777777777777777 7777777777777777 7777777777777777 7777777777777777
       7777777777777777 7777777777777777 7777777777777777 7777777777777777 7777777777777777)
# A white chevron pointing right on a green square.
query=(7777777777777777 7222222222222227 7222222222222227 72222FF222222227 722222FF22222227
       7222222FF2222227 72222222FF222227 722222222FF22227 72222222FF222227 7222222FF2222227
       722222FF22222227 72222FF222222227 7222222222222227 7222222222222227 7777777777777777)
# A black arrow pointing left; Right is its mirror image.
left=(7777777777777777 7777777777777777 7777777777777777 7777707777777777 7777007777777777
      7770007777777777 7700000000000777 7000000000000777 7700000000000777 7770007777777777
      7777007777777777 7777707777777777 7777777777777777 7777777777777777 7777777777777777)
right=()
for row in "${left[@]}"; do right+=("$(rev <<<"$row")"); done

# Little-endian bytes of a number, as printf escapes.
le() {
    local value=$1 count=$2 text=""
    for ((i = 0; i < count; i++)); do
        text+=$(printf '\\x%02x' $(((value >> (8 * i)) & 0xFF)))
    done
    printf '%s' "$text"
}

width=80 height=15
row_bytes=$((width / 2))
pixels=$((row_bytes * height))
offset=$((14 + 40 + 16 * 4))
palette=(000000 800000 008000 808000 000080 800080 008080 C0C0C0
         808080 FF0000 00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF)
{
    printf 'BM'
    printf "$(le $((offset + pixels)) 4)$(le 0 4)$(le $offset 4)"
    printf "$(le 40 4)$(le $width 4)$(le $height 4)$(le 1 2)$(le 4 2)$(le 0 4)$(le $pixels 4)"
    printf "$(le 0 4)$(le 0 4)$(le 16 4)$(le 0 4)"
    for rgb in "${palette[@]}"; do
        printf "\\x${rgb:4:2}\\x${rgb:2:2}\\x${rgb:0:2}\\x00"
    done
    # Rows go bottom-up; the images stand side by side in each row, two pixels to a byte.
    for ((y = height - 1; y >= 0; y--)); do
        row="${empty[y]}${query[y]}${left[y]}${right[y]}${empty[y]}"
        printf "$(sed 's/../\\x&/g' <<<"$row")"
    done
} >"$out"
