#!/usr/bin/env bash
# make-pictures.sh [SKY-TOOL] [MEDIA] [OUT]: redraws the sky engine's pictures in this folder with
# astravel-sky, from a generated media tree (its SKY/ files, surface maps included), at fixed dates.
#   SKY-TOOL  default build/release/tools/astravel-sky
#   MEDIA     default build/media (scripts/run or tools/mkmedia/make-tree makes it)
#   OUT       default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
sky="${1:-$root/build/release/tools/astravel-sky}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/sky}"
[ -x "$sky" ] || { echo "make-pictures: no astravel-sky at $sky" >&2; exit 1; }
[ -f "$media/SKY/STARS.DAT" ] || { echo "make-pictures: $media is not a media tree with SKY/STARS.DAT" >&2; exit 1; }
mkdir -p "$out"

j2000=2451545.0    # 2000 January 1, 12:00
jd2024=2460400.5   # 2024 March 31
# Label flags: stars, planets (with the Moon and the Sun), satellites, asteroids, comets.

draw() {
  local name="$1"
  shift
  "$sky" --media "$media" --out "$out/$name.png" "$@"
  echo "$out/$name.png"
}

# The navigation room's overview of the solar system.
draw overview --preset overview --jd $j2000 --labels 0,1,0,0,0
# The observe room's body views, six radii above the surface.
draw body-earth --preset body --body 2 --mode 4 --jd $j2000
draw body-jupiter --preset body --body 4 --mode 4 --jd $j2000
draw body-saturn --preset body --body 5 --mode 7 --jd $j2000
draw body-jupiter-moons --preset body --body 4 --mode 7 --jd $j2000 --offset 3500000 --labels 0,1,1,0,0
# The bridge's pilot view from the Earth.
draw pilot-orion --preset pilot --jd $j2000 --look-radec 84,-1 --labels 1,1,0,0,0
draw pilot-big-dipper --preset pilot --jd $j2000 --look-radec 180,55 --labels 1,1,0,0,0
draw pilot-pleiades --preset pilot --jd $j2000 --look-radec 56.75,24.1 --zoom 8 --labels 1,0,0,0,0
draw pilot-mizar-zoom --preset pilot --jd $j2000 --look-radec 200.98,54.93 --zoom 150 --labels 1,0,0,0,0
draw pilot-moon --preset pilot --jd $jd2024 --center-type 0 --center-object 2 --look-at 9 --zoom 20 --labels 0,1,0,0,0
# The Sun from six AU, its glare round and fading to nothing.
draw pilot-sun --preset pilot --jd $j2000 --look-at 10 --labels 0,1,0,0,0
draw pilot-jupiter-from-earth --preset pilot --jd $j2000 --center-type 0 --center-object 2 --look-at 4 --zoom 60 --labels 0,1,1,0,0
# The Earth and the Moon from Venus.
draw pilot-earth-moon --preset pilot --jd $j2000 --center-type 0 --center-object 1 --look-at 2 --zoom 40 \
  --labels 0,1,0,0,0
# From a spacecraft on a leg (--leg centre,q,e,i,node,peri,M0,epoch,start,end: AU and degrees).
# Two hours out on an Earth escape hyperbola, looking back at the Earth.
draw pilot-departure-earth --preset pilot --jd 2460000.5833333 --look-at 2 --labels 0,1,0,0,0 \
  --leg 3,4.464e-5,1.5,5,0,200,0,2460000.5,2460000.5,2460010.5
# Edge view from a 300 km parking orbit: the limb ahead crosses the view centre, Mars just above it.
draw pilot-edge-view --preset pilot --jd 2460000.5508 --edge-view 1 \
  --leg 3,4.464e-5,0,28.5,40,0,0,2460000.5,2460000.5,2460001.5
