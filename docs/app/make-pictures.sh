#!/usr/bin/env bash
# make-pictures.sh [TESTS] [MEDIA] [OUT]: redraws this folder's frames (browser-chooser.png,
# print-screen.png) over the library of a generated media tree, through the print tests' AppPictures test.
#   TESTS  the print_tests binary of a build tree (default: the first found under build/)
#   MEDIA  default build/media (scripts/run or tools/mkmedia/make-tree makes it)
#   OUT    default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="${1:-$(ls "$root"/build/*/tests/print/print_tests 2>/dev/null | head -n 1)}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/app}"
[ -n "$tests" ] && [ -x "$tests" ] || { echo "make-pictures: no print_tests (build the tests first)" >&2; exit 1; }
[ -f "$media/MEDIA/BRIEFING.TXT" ] || { echo "make-pictures: $media is not a generated media tree" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
ASTRAVEL_MEDIA_DIR="$media" ASTRAVEL_APP_SHOTS="$out" "$tests" --gtest_filter='AppPictures.*' --gtest_brief=1
for f in browser-chooser print-screen; do echo "$out/$f.png"; done
