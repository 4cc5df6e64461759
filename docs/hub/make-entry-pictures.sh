#!/usr/bin/env bash
# make-entry-pictures.sh [ASTRAVEL] [MEDIA] [OUT]: redraws this folder's entry-room frames (entry-*.png) by
# running entry-pictures.txt through the program's headless scenario runner against a generated tree.
#   ASTRAVEL  the astravel program of a build tree (default: build/release/astravel, else the first found)
#   MEDIA     default build/media (scripts/run or tools/mkmedia/make-tree makes it)
#   OUT       default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="${1:-}"
if [ -z "$program" ]; then
  program="$root/build/release/astravel"
  [ -x "$program" ] || program="$(ls "$root"/build/*/astravel 2>/dev/null | head -n 1)"
fi
media="${2:-$root/build/media}"
out="${3:-$root/docs/hub}"
[ -n "$program" ] && [ -x "$program" ] || { echo "make-entry-pictures: no astravel program (build it first)" >&2; exit 1; }
[ -f "$media/MEDIA/EROOM/ER_CNTR.PIC" ] || { echo "make-entry-pictures: $media is not a generated media tree" >&2; exit 1; }
mkdir -p "$out"
"$program" --headless --script "$root/docs/hub/entry-pictures.txt" --shots "$out" --media "$media"
for f in room mid-slide overview museum back; do echo "$out/entry-$f.png"; done
