// The probe room on a small tree of its own: steps that fail to load and keywords it does not know are
// passed over, a negative display time counts as none, a script without records ends at once, and a
// scene code the panorama file lacks keeps the mode and the panorama strip off for the visit.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ProbeHarness.h"

namespace {

using namespace probe_test;
using rooms::ProbeRoom;

std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SmallTree : AppHarness {
  bool ready = false;
  SmallTree() {
    const std::filesystem::path g = GeneratedMedia();
    if (g.empty()) return;
    ready = true;
    const std::filesystem::path probe = g / "MEDIA" / "PROBE";
    for (const char* f :
         {"SCR_CTLS.PIC", "MOVWIN.PIC", "PROBEWIN.PIC", "MOVIELAY.PIC", "SPACNTR.PIC", "VR.RIF", "VR_MARS.TIF"})
      media.Write(std::string("MEDIA/PROBE/") + f, Bytes(probe / f));
    media.Write("MEDIA/Probe/Scr_bkgr.PIC", Bytes(g / "MEDIA" / "Probe" / "Scr_bkgr.PIC"));
    for (const char* f : {"MAINCNTR.PIC", "MOV_CNTR.PIC", "DIALANNO.PIC"})
      media.Write(std::string("MEDIA/") + f, Bytes(g / "MEDIA" / f));
    media.Write("MEDIA/PROBE/SLIDE.PIC", Bytes(probe / "SLIDES" / "M04_1.PIC"));
    // Mission 1 is the one the title starts with.
    media.Write("MEDIA/PROBE/PROB_SCR.TXT",
                "1\tTEST\tzz9z\t:MEDIA:PROBE:A.TXT\t:MEDIA:PROBE:B.TXT\t:MEDIA:PROBE:C.TXT\t:MEDIA:PROBE:SLIDE.PIC\n");
    media.Write(
        "MEDIA/PROBE/A.TXT",
        "PICT\t:MEDIA:PROBE:GONE.PIC\t\t3000\nJUNK\t:MEDIA:PROBE:SLIDE.PIC\nPICT\t:MEDIA:PROBE:SLIDE.PIC\t\t-50\n"
        "MOOV\t:MEDIA:PROBE:GONE.MOV\n");
    media.Write("MEDIA/PROBE/B.TXT", "# nothing to show\n");
    media.Write("MEDIA/PROBE/C.TXT", "");
  }
};

TEST(ProbeScripts, BadStepsArePassedOverAndEmptyScriptsEndAtOnce) {
  SmallTree h;
  if (!h.ready) GTEST_SKIP() << "the generated media tree is missing";
  h.Launch(false);
  h.driver.Advance(100);
  engine::TheMission().legs[0].missionId = 1;
  // A screen argument picks script B: the game's "on orbit".
  auto block = app::ArgumentBlock::Allocate(2);
  block->Write(0, int16_t{1});
  h.app().OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(block)));
  h.app().OnCommand(app::kCmdGotoScreen, screens::kProbeRoom);
  ASSERT_TRUE(h.driver.RunUntil([&] { return Room() != nullptr; }, 5000));
  h.driver.Advance(50);
  EXPECT_EQ(Room()->SceneCode(), "ZZ9Z");
  EXPECT_EQ(Room()->Mode(), 5) << "the game's argument goes straight to the closing";
  EXPECT_TRUE(Room()->Choice());
  EXPECT_TRUE(Room()->PresentationFinished()) << "B has no records";
  EXPECT_TRUE(Room()->Child(ProbeRoom::kReturnStrip)->IsEnabled());
  EXPECT_EQ(h.app().modal_depth(), 0) << "the room has media: no page";

  Room()->OnCommand(ProbeRoom::kCmdPresentation, 0);
  ASSERT_EQ(Room()->Mode(), 2);
  EXPECT_EQ(Room()->Step(), 2) << "the missing picture and the unknown keyword are passed over";
  EXPECT_EQ(Room()->StepKind(), "PICT");
  EXPECT_EQ(Room()->StepDuration(), 0) << "a negative time counts as none";
  ASSERT_TRUE(h.driver.RunUntil([&] { return Room()->PresentationFinished(); }, 2000));
  EXPECT_EQ(Room()->Step(), 3) << "the missing movie ends it";

  // The scene is not in VR.RIF: the panorama fails once, the mode stays and the strip goes off.
  ASSERT_TRUE(Room()->Child(ProbeRoom::kPanoramaStrip)->IsEnabled());
  Room()->OnNotify(kNotifyPress, Room()->Child(ProbeRoom::kPanoramaStrip));
  EXPECT_EQ(Room()->Mode(), 2);
  EXPECT_FALSE(Room()->Panorama()->IsOpen());
  EXPECT_FALSE(Room()->Child(ProbeRoom::kPanoramaStrip)->IsEnabled());
  EXPECT_FALSE(Room()->Child(ProbeRoom::kPanel)->IsVisible());
  Room()->OnNotify(kNotifyPress, Room()->Child(ProbeRoom::kPictureStrip));
  EXPECT_EQ(Room()->Mode(), 3);
  EXPECT_FALSE(Room()->Child(ProbeRoom::kPanoramaStrip)->IsEnabled()) << "for the rest of the visit";
  const size_t boxes = h.Boxes().size();
  EXPECT_GE(boxes, 1u) << "the scene's box";

  // Around the Sun there is nothing to land on: the game's button is off.
  engine::ActiveMission& m = engine::TheMission();
  for (int i = 0; i <= m.lastStage; ++i) m.stages[i].target = 11;
  Room()->OnCommand(ProbeRoom::kCmdBack, 0);
  EXPECT_EQ(Room()->Mode(), 1);
  EXPECT_TRUE(Room()->Child(ProbeRoom::kGame)->IsVisible());
  EXPECT_FALSE(Room()->Child(ProbeRoom::kGame)->IsEnabled());
  for (int i = 0; i <= m.lastStage; ++i) m.stages[i].target = 4;
  Room()->OnCommand(ProbeRoom::kCmdBack, 0);
  EXPECT_EQ(Room()->Mode(), 1) << "back in mode 1 stays there";
}

}  // namespace
