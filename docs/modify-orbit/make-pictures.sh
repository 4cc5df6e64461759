#!/usr/bin/env bash
# make-pictures.sh [TESTS] [MEDIA] [OUT]: redraws this folder's frames (modify-orbit-earth.png,
# modify-orbit-inclination-drag.png, modify-orbit-element-highlight.png, modify-orbit-bridge.png) by running
# the modify-orbit room's picture scenario in the real title under the headless driver.
#   TESTS  the modifyorbit_tests binary of a build tree (default: the first found under build/)
#   MEDIA  default build/media (tools/mkmedia/make-tree makes it)
#   OUT    default this folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tests="${1:-$(ls "$root"/build/*/tests/modifyorbit/modifyorbit_tests 2>/dev/null | head -n 1)}"
media="${2:-$root/build/media}"
out="${3:-$root/docs/modify-orbit}"
[ -n "$tests" ] && [ -x "$tests" ] || { echo "make-pictures: no modifyorbit_tests (build the tests first)" >&2; exit 1; }
[ -f "$media/MEDIA/NAVIGAT/ORB_ELEM.PIC" ] || { echo "make-pictures: $media has no modify-orbit pictures" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
ASTRAVEL_MEDIA_DIR="$media" ASTRAVEL_MODIFY_ORBIT_SHOTS="$out" "$tests" --gtest_filter='ModifyOrbitPictures.*' --gtest_brief=1
for f in earth inclination-drag element-highlight bridge; do echo "$out/modify-orbit-$f.png"; done
