#!/usr/bin/env bash
# make-room-pictures.sh [TESTS] [MEDIA] [OUT]: redraws this folder's frames (room-*.png, game-*.png) by
# walking the title as a new user would: the entry room's probe door, the presentation, the wide
# picture, the panorama, the sample-return game through a whole flight, back to the closing, and a
# mission the room has nothing for.
#   TESTS  the proberoom_tests binary of a build tree (default: the first found under build/)
#   MEDIA  default build/media (scripts/run or tools/mkmedia/make-tree makes it)
#   OUT    default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="${1:-$(ls "$root"/build/*/tests/proberoom/proberoom_tests 2>/dev/null | head -n 1)}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/probe}"
[ -n "$tests" ] && [ -x "$tests" ] || { echo "make-room-pictures: no proberoom_tests (build the tests first)" >&2; exit 1; }
[ -f "$media/MEDIA/PROBE/PROB_SCR.TXT" ] || { echo "make-room-pictures: $media has no probe room" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
ASTRAVEL_MEDIA_DIR="$media" ASTRAVEL_PROBE_SHOTS="$out" "$tests" --gtest_filter='ProbePictures.*' --gtest_brief=1
ls "$out"/room-*.png "$out"/game-*.png
