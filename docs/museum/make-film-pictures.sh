#!/usr/bin/env bash
# make-film-pictures.sh [TESTS] [MEDIA] [OUT]: redraws the craft film's frames of this folder
# (film-cycle.png: Voyager 2 at the third view of its cycle; film-series.png: the Pioneer Venus multiprobe at
# the second step of its series) by running the craft film tests' picture case against a generated tree.
#   TESTS  the craftfilm_tests binary of a build tree (default: the first found under build/)
#   MEDIA  default build/media (tools/mkmedia/make-tree makes it)
#   OUT    default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="${1:-$(ls "$root"/build/*/tests/craftfilm/craftfilm_tests 2>/dev/null | head -n 1)}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/museum}"
[ -n "$tests" ] && [ -x "$tests" ] || { echo "make-film-pictures: no craftfilm_tests (build the tests first)" >&2; exit 1; }
[ -f "$media/MEDIA/MUSEUM/VOYAGER/VOYAGER.MOV" ] || { echo "make-film-pictures: $media has no museum close views" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
ASTRAVEL_MEDIA_DIR="$media" ASTRAVEL_FILM_SHOTS="$out" "$tests" --gtest_filter='CraftFilmPictures.*' --gtest_brief=1
for f in film-cycle film-series; do echo "$out/$f.png"; done
