#!/usr/bin/env bash
# Draws the program's pictures with ImageMagick: the icon (tray and window, one 60 x 61
# picture at 24 bits per pixel) and the About logo (256 x 106, baseline JFIF JPEG).
set -euo pipefail
cd "$(dirname "$0")"

# Yellow and orange sun rays around a blue vertical bar, drawn to read at the 16 to 32 pixels
# of a tray, on light and dark panels alike: few broad rays, each shape outlined in a dark
# shade of its own colour, and a white ground that the icon leaves see-through. Drawn without
# smoothing, so that no pixel is a blend with the ground.
rays=()
for i in $(seq 0 7); do
  points=""
  for part in "11 -24" "29 0" "11 24"; do
    set -- $part
    angle=$(echo "($i * 45 + 22.5 + $2) * 3.14159265 / 180" | bc -l)
    x=$(echo "30 + $1 * c($angle)" | bc -l)
    y=$(echo "30 + $1 * s($angle)" | bc -l)
    points="$points $(printf '%.0f,%.0f' "$x" "$y")"
  done
  colour=$([ $((i % 2)) -eq 0 ] && echo "#FFC800" || echo "#FF7A00")
  rays+=(-fill "$colour" -draw "polygon$points")
done
convert -size 60x61 xc:white +antialias -stroke "#5C2E00" -strokewidth 1 "${rays[@]}" \
  -fill "#FFC800" -draw "circle 30,30 30,18" \
  -stroke "#0A2A66" -fill "#2A6FD6" -draw "rectangle 25,4 35,56" \
  -type TrueColor -define bmp:format=bmp3 BMP3:timer.bmp

# A line-drawn star and the maker's mark on a black ground.
convert -size 256x106 xc:black -fill none -stroke "#E0E0FF" -strokewidth 2 \
  -draw "polygon 60,8 73,46 113,46 81,69 93,106 60,83 27,106 39,69 7,46 47,46" \
  -stroke "#8080C0" -strokewidth 1 -draw "circle 60,58 60,30" \
  -fill "#E0E0FF" -stroke none -font DejaVu-Sans-Bold -pointsize 18 -draw "text 126,42 'TimeWorks'" \
  -fill "#9090B0" -font DejaVu-Sans -pointsize 11 -draw "text 128,60 'seven segments'" \
  -interlace none -sampling-factor 2x2 -quality 92 -strip about.jpg
