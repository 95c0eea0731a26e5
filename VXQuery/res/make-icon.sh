#!/usr/bin/env bash
# Draws the application icon: a blue run bar with its green start and red end marks, at 32x32 and
# 16x16 with 32 bits per pixel.
set -euo pipefail
out=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
draw() {
    local size=$1 scale=$(( $1 / 16 ))
    convert -size "${size}x${size}" xc:none \
        -fill '#0260CA' -draw "rectangle $((1*scale)),$((5*scale)) $((15*scale-1)),$((11*scale-1))" \
        -fill '#33CC00' -draw "rectangle $((1*scale)),$((3*scale)) $((2*scale-1)),$((13*scale-1))" \
        -fill '#EE1111' -draw "rectangle $((14*scale)),$((3*scale)) $((15*scale-1)),$((13*scale-1))" \
        "PNG32:$scratch/$size.png"
}
draw 32
draw 16
icotool -c -b 32 -o "$out" "$scratch/32.png" "$scratch/16.png"
