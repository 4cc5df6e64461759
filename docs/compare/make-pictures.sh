#!/usr/bin/env bash
# make-pictures.sh [TESTS] [MEDIA] [OUT]: redraws this folder's frames through the compare_tests binary's
# picture test, which opens the room in the real title under the headless driver and saves each frame.
#   TESTS  the compare_tests binary of a build tree (default: the first found under build/)
#   MEDIA  default build/media (tools/mkmedia/make-tree makes it)
#   OUT    default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="${1:-$(ls "$root"/build/*/tests/compare/compare_tests 2>/dev/null | head -n 1)}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/compare}"
[ -n "$tests" ] && [ -x "$tests" ] || { echo "make-pictures: no compare_tests (build the tests first)" >&2; exit 1; }
[ -f "$media/MEDIA/LIBRARY/COMPARE/COMPARE.TXT" ] || { echo "make-pictures: $media is not a generated media tree" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
ASTRAVEL_MEDIA_DIR="$media" ASTRAVEL_COMPARE_SHOTS="$out" "$tests" --gtest_filter='CompareRoomPictures.*' --gtest_brief=1
ls "$out"/*.png
