#!/usr/bin/env bash
# make-pano-pictures.sh [TOOL] [MEDIA] [OUT]: redraws the panorama frames of this folder (pano-*.png)
# with `astravel-media pano` from a generated media tree: each scene of VR.RIF in the probe room's
# 400 x 300 view at four pans, and at the room's limits (tilt 0.745 rad, zoom 161 to 1000).
#   TOOL   the astravel-media binary (default: the first found under build/)
#   MEDIA  default build/media (tools/mkmedia/make-tree makes it)
#   OUT    default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="${1:-$(ls "$root"/build/*/tools/astravel-media 2>/dev/null | head -n 1)}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/probe}"
scene="$media/MEDIA/PROBE/VR.RIF"
[ -n "$tool" ] && [ -x "$tool" ] || { echo "make-pano-pictures: no astravel-media (build it first)" >&2; exit 1; }
[ -f "$scene" ] || { echo "make-pano-pictures: $media has no MEDIA/PROBE/VR.RIF" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
limits=(--limits 0 42.686 161 1000)  # 0.745 rad
for s in A100 B100; do
  l="$(echo "$s" | tr 'A-Z' 'a-z')"
  pans=()
  for pan in 0 90 180 270; do
    # 1.2 s in: the one-shot animations have played.
    "$tool" pano "$scene" "$s" "$pan" 0 400 "$work/$l-pan$pan.png" --size 400x300 --tick 1200 "${limits[@]}" >/dev/null
    pans+=(-label "pan $pan" "$work/$l-pan$pan.png")
  done
  # Asked beyond the limits: looking straight up and down, zooming far in and out.
  edge=()
  for v in "up:200:90:400" "down:200:-90:400" "in:281:-25:5000" "out:180:30:20"; do
    IFS=: read -r name pan tilt zoom <<<"$v"
    got="$("$tool" pano "$scene" "$s" "$pan" "$tilt" "$zoom" "$work/$l-$name.png" --size 400x300 --tick 1200 "${limits[@]}")"
    edge+=(-label "asked tilt $tilt zoom $zoom: $got" "$work/$l-$name.png")
  done
  montage "${pans[@]}" -tile 2x2 -geometry +4+4 -pointsize 13 -background '#202020' -fill white "$out/pano-$l-pans.png"
  montage "${edge[@]}" -tile 2x2 -geometry +4+4 -pointsize 13 -background '#202020' -fill white "$out/pano-$l-limits.png"
  echo "$out/pano-$l-pans.png"
  echo "$out/pano-$l-limits.png"
done
