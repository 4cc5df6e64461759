#!/usr/bin/env bash
# make-pictures.sh [MEDIA-TOOL] [MEDIA] [OUT]: the planet maps room's globes at their starting views, with
# the grid and, where the body has them, the labels; one map's six faces unfolded; and a close-orbit disc.
#   MEDIA-TOOL  default build/release/tools/astravel-media
#   MEDIA       default build/media (scripts/run or tools/mkmedia/make-tree makes it)
#   OUT         default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="${1:-$root/build/release/tools/astravel-media}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/globe}"
maps="$media/MEDIA/RMAPS"
[ -x "$tool" ] || { echo "make-pictures: no astravel-media at $tool" >&2; exit 1; }
[ -f "$maps/MOON.MPD" ] || { echo "make-pictures: $media has no planet maps in MEDIA/RMAPS" >&2; exit 1; }
mkdir -p "$out"

# name, map, labels (or -), radius, view longitude and colatitude in radians (the library's starting views)
while read -r name map labels radius phi theta; do
  lon=$(awk -v p="$phi" 'BEGIN { printf "%.6f", p * 180 / 3.14159265358979 }')
  lat=$(awk -v t="$theta" 'BEGIN { printf "%.6f", 90 - t * 180 / 3.14159265358979 }')
  args=(globe2png "$maps/$map.MPD" "$lon" "$lat" "$radius" "$out/$name.png" --grid)
  [ "$labels" = - ] || args+=(--labels "$maps/$labels.LAB")
  "$tool" "${args[@]}"
  echo "$out/$name.png"
done <<'VIEWS'
mercury  MERC_MAP -     1000 -2.251475     0.715585
venus    VENU_MAP VENUS 1300 2.460914245   1.83259571
earth    EART_MAP EARTH 1300 0             1.57
mars     MARS     MARS  750  0             1.57
moon     MOON     MOON  1300 1.65806279    1.6231562
io       IO       -     1000 0.82030475    1.97222205
europa   EUROPE   -     450  2.96705973    1.81514242
ganymede GANYMEDE -     600  0.645771823   1.13446401
callisto CALLISTO -     750  -2.47836754   1.029744259
VIEWS
"$tool" mpd2png "$maps/MARS.MPD" "$out/mars-faces.png"
echo "$out/mars-faces.png"
# The close orbit's disc of the Earth: radius 400 in a 600 x 300 raster, centre below the middle.
"$tool" disc2png "$maps/EARTH.MPD" 20 10 400 "$out/earth-orbit.png" --size 600x300
echo "$out/earth-orbit.png"
