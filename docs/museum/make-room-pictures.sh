#!/usr/bin/env bash
# make-room-pictures.sh [TESTS] [MEDIA] [OUT]: redraws this folder's museum frames (museum-*.png) by running
# the MuseumPictures test of the museum tests against a generated media tree.
#   TESTS  the museum_tests binary of a build tree (default: the first found under build/)
#   MEDIA  default build/media (scripts/run or tools/mkmedia/make-tree makes it)
#   OUT    default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="${1:-$(ls "$root"/build/*/tests/museum/museum_tests 2>/dev/null | head -n 1)}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/museum}"
[ -n "$tests" ] && [ -x "$tests" ] || { echo "make-room-pictures: no museum_tests (build the tests first)" >&2; exit 1; }
[ -f "$media/MEDIA/MUSEUM/MUSEUM.TXT" ] || { echo "make-room-pictures: $media has no museum" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
ASTRAVEL_MEDIA_DIR="$media" ASTRAVEL_MUSEUM_SHOTS="$out" "$tests" --gtest_filter='MuseumPictures.*' --gtest_brief=1
for f in empty craft-list text-page lit-area part-list page-list movie-page; do echo "$out/museum-$f.png"; done
