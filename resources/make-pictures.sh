#!/usr/bin/env bash
# Draws the program's pictures with ImageMagick: the icon (tray and window, one 60 x 61
# picture at 24 bits per pixel) and the About logo (256 x 106, baseline JFIF JPEG).
set -euo pipefail
cd "$(dirname "$0")"

# Yellow and orange sun rays around a blue vertical bar.
rays=()
for i in $(seq 0 11); do
  angle=$(echo "$i * 30" | bc)
  x=$(echo "30 + 29 * c($angle * 3.14159265 / 180)" | bc -l)
  y=$(echo "30 + 29 * s($angle * 3.14159265 / 180)" | bc -l)
  colour=$([ $((i % 2)) -eq 0 ] && echo "#FFD700" || echo "#FF8C00")
  rays+=(-stroke "$colour" -strokewidth 4 -draw "line 30,30 ${x%.*},${y%.*}")
done
convert -size 60x61 xc:white "${rays[@]}" \
  -stroke "#FFB000" -strokewidth 1 -fill "#FFD700" -draw "circle 30,30 30,17" \
  -stroke "#0A3D91" -fill "#1E64C8" -draw "rectangle 25,6 35,54" \
  -type TrueColor -define bmp:format=bmp3 BMP3:timer.bmp

# A line-drawn star and the maker's mark on a black ground.
convert -size 256x106 xc:black -fill none -stroke "#E0E0FF" -strokewidth 2 \
  -draw "polygon 60,8 73,46 113,46 81,69 93,106 60,83 27,106 39,69 7,46 47,46" \
  -stroke "#8080C0" -strokewidth 1 -draw "circle 60,58 60,30" \
  -fill "#E0E0FF" -stroke none -font DejaVu-Sans-Bold -pointsize 18 -draw "text 126,42 'TimeWorks'" \
  -fill "#9090B0" -font DejaVu-Sans -pointsize 11 -draw "text 128,60 'seven segments'" \
  -interlace none -sampling-factor 2x2 -quality 92 -strip about.jpg
