#!/usr/bin/env bash
# make-pictures.sh [TESTS] [MEDIA] [OUT]: redraws this folder's frames through the lectures_tests binary's
# picture test, which opens the room in the real title under the headless driver and saves each frame.
#   TESTS  the lectures_tests binary of a build tree (default: the first found under build/)
#   MEDIA  default build/media (tools/mkmedia/make-tree makes it)
#   OUT    default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="${1:-$(ls "$root"/build/*/tests/lectures/lectures_tests 2>/dev/null | head -n 1)}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/lectures}"
[ -n "$tests" ] && [ -x "$tests" ] || { echo "make-pictures: no lectures_tests (build the tests first)" >&2; exit 1; }
[ -f "$media/MEDIA/LIBRARY/LECTURES/LECT_SCR.TXT" ] || { echo "make-pictures: $media is not a generated media tree" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
ASTRAVEL_MEDIA_DIR="$media" ASTRAVEL_LECTURES_SHOTS="$out" "$tests" --gtest_filter='LecturesRoomPictures.*' --gtest_brief=1
ls "$out"/*.png
