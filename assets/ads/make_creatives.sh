#!/usr/bin/env bash
# Draws the house creatives of the studio's sibling games (key art 960x540 and icons 192x192)
# with ImageMagick: our own art, made from shapes and the bundled DejaVu font. Run from anywhere;
# it rewrites the PNGs beside it. creatives.json holds the texts and links.
set -euo pipefail
cd "$(dirname "$0")"
FONT=../fonts/DejaVuSans-Bold.ttf

# title ART TEXT FILL STROKE: the game's name across the top of its art, with a stroke.
title() {
  convert "$1" -font "$FONT" -pointsize 64 -gravity north \
    -stroke "$4" -strokewidth 10 -fill "$4" -annotate +0+36 "$2" \
    -stroke none -fill "$3" -annotate +0+36 "$2" "$1"
}

# icon OUT TOP BOTTOM DRAW...: a rounded square with a gradient and a glyph drawn by DRAW...
icon() {
  convert -size 192x192 gradient:"$2"-"$3" \( +clone -alpha extract -draw "fill black polygon 0,0 0,40 40,0 fill white circle 40,40 40,0" \
    \( +clone -flip \) -compose Multiply -composite \( +clone -flop \) -compose Multiply -composite \) \
    -alpha off -compose CopyOpacity -composite -compose Over "${@:4}" "$1"
}

# Crane Harbour: a container crane over a harbour at dawn.
convert -size 960x540 gradient:'#7ec8f0'-'#f6d7a8' \
  -fill '#1f5f8b' -draw 'rectangle 0,380 960,540' \
  -fill '#2b77aa' -draw 'rectangle 0,400 960,412' -draw 'rectangle 0,440 960,448' \
  -fill '#40505e' -draw 'rectangle 60,300 900,380' \
  -fill '#e0463a' -draw 'rectangle 100,250 220,300' -fill '#2e9c5a' -draw 'rectangle 225,250 345,300' \
  -fill '#f2b134' -draw 'rectangle 160,200 280,250' -fill '#3f6fd1' -draw 'rectangle 285,200 405,250' \
  -fill '#e07b2a' -draw 'rectangle 350,250 470,300' -fill '#8b4ad1' -draw 'rectangle 600,250 720,300' \
  -fill '#f7c81e' -draw 'rectangle 560,110 580,300' -draw 'rectangle 700,110 720,300' \
  -draw 'rectangle 420,100 880,125' -draw 'polygon 560,110 640,40 720,110' \
  -stroke '#333' -strokewidth 4 -draw 'line 650,125 650,200' -stroke none \
  -fill '#3f6fd1' -draw 'rectangle 600,200 700,240' \
  -fill '#ffffff' -draw 'circle 890,200 915,200' \
  art_crane.png
title art_crane.png "CRANE HARBOUR" '#ffffff' '#1f5f8b'
icon icon_crane.png '#5fb4e8' '#1f5f8b' -fill '#f7c81e' -draw 'rectangle 50,60 66,160' -draw 'rectangle 40,50 150,66' -fill '#e0463a' -draw 'rectangle 100,110 150,140' -stroke '#333' -strokewidth 4 -draw 'line 125,66 125,110'

# Towline Rescue: a tow truck on a desert road at sunset.
convert -size 960x540 gradient:'#ff9a4a'-'#7a2e7a' \
  -fill '#ffd36b' -draw 'circle 480,330 480,250' \
  -fill '#4a2a3a' -draw 'polygon 0,360 180,250 360,360' -draw 'polygon 560,360 760,230 960,360' \
  -fill '#3a3a44' -draw 'rectangle 0,360 960,540' \
  -fill '#f5d04a' -draw 'rectangle 60,440 180,452' -draw 'rectangle 300,440 420,452' -draw 'rectangle 540,440 660,452' -draw 'rectangle 780,440 900,452' \
  -fill '#d8312e' -draw 'roundrectangle 260,300 520,400 14,14' -draw 'roundrectangle 520,260 660,400 18,18' \
  -fill '#9fd6ff' -draw 'roundrectangle 545,280 640,330 8,8' \
  -fill '#222' -draw 'circle 330,405 330,370' -draw 'circle 590,405 590,370' \
  -fill '#888' -draw 'circle 330,405 330,390' -draw 'circle 590,405 590,390' \
  -stroke '#222' -strokewidth 8 -draw 'line 270,300 170,360' -stroke none \
  -fill '#ffcc33' -draw 'rectangle 560,245 600,260' \
  art_tow.png
title art_tow.png "TOWLINE RESCUE" '#ffe9a8' '#7a2e7a'
icon icon_tow.png '#ff9a4a' '#b8323a' -fill '#ffffff' -draw 'roundrectangle 30,90 120,140 8,8' -draw 'roundrectangle 115,70 165,140 10,10' -fill '#222' -draw 'circle 60,145 60,125' -draw 'circle 140,145 140,125' -stroke '#ffffff' -strokewidth 6 -draw 'line 35,95 15,60'

# Drift Yard Kings: a car sliding through tyre smoke under neon.
convert -size 960x540 gradient:'#1a1040'-'#4a1a6a' \
  -fill '#ff3fa4' -draw 'rectangle 0,300 960,306' -fill '#33e0ff' -draw 'rectangle 0,320 960,324' \
  -fill '#2a2050' -draw 'rectangle 0,330 960,540' \
  -fill 'rgba(255,255,255,0.35)' -draw 'circle 200,420 200,360' -draw 'circle 290,440 290,390' -draw 'circle 130,450 130,410' -draw 'circle 360,460 360,430' \
  -fill '#33e0ff' -draw 'polygon 380,470 420,400 520,380 640,390 720,430 720,480 380,490' \
  -fill '#1a1040' -draw 'polygon 450,405 520,388 600,392 640,415' \
  -fill '#111' -draw 'circle 450,485 450,455' -draw 'circle 660,480 660,450' \
  -fill '#ff3fa4' -draw 'rectangle 712,440 722,460' \
  -stroke '#ff3fa4' -strokewidth 3 -fill none -draw 'arc 300,340 960,620 200,260' -stroke none \
  art_drift.png
title art_drift.png "DRIFT YARD KINGS" '#33e0ff' '#1a1040'
icon icon_drift.png '#4a1a6a' '#1a1040' -fill '#33e0ff' -draw 'polygon 30,130 50,95 100,85 150,90 170,115 170,140 30,145' -fill '#111' -draw 'circle 60,145 60,128' -draw 'circle 145,143 145,126' -fill 'rgba(255,255,255,0.5)' -draw 'circle 25,150 25,135'

# Petrol Pump Rush: a bright filling station with cars queueing.
convert -size 960x540 gradient:'#9ee8c8'-'#e9fbf2' \
  -fill '#2f8f6a' -draw 'rectangle 120,120 840,160' -draw 'rectangle 180,160 200,380' -draw 'rectangle 760,160 780,380' \
  -fill '#f5f5f5' -draw 'rectangle 120,140 840,150' \
  -fill '#555b60' -draw 'rectangle 0,380 960,540' \
  -fill '#e9463a' -draw 'roundrectangle 400,250 470,380 10,10' -fill '#ffffff' -draw 'rectangle 412,265 458,300' \
  -fill '#e9463a' -draw 'roundrectangle 520,250 590,380 10,10' -fill '#ffffff' -draw 'rectangle 532,265 578,300' \
  -fill '#3f6fd1' -draw 'roundrectangle 40,400 220,470 16,16' -fill '#f2b134' -draw 'roundrectangle 640,400 820,470 16,16' \
  -fill '#222' -draw 'circle 80,472 80,452' -draw 'circle 180,472 180,452' -draw 'circle 680,472 680,452' -draw 'circle 780,472 780,452' \
  art_pump.png
title art_pump.png "PETROL PUMP RUSH" '#ffffff' '#2f8f6a'
icon icon_pump.png '#5fd6a4' '#2f8f6a' -fill '#e9463a' -draw 'roundrectangle 55,40 125,160 10,10' -fill '#ffffff' -draw 'rectangle 68,55 112,90' -stroke '#222' -strokewidth 6 -fill 'none' -draw 'line 125,80 150,95' -draw 'line 150,95 150,140'

# 8 bits a channel: the gradients come out at 16, which doubles the files and their decoding, and a
# reader takes 16-bit samples without a gamma chunk as linear light, so the art showed washed out.
for f in art_*.png icon_*.png; do convert "$f" -strip -depth 8 -define png:compression-level=9 "PNG32:$f"; done
