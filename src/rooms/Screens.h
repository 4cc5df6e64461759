// The title's screens and shared views by name, and the commands the rooms and the control panel send.
#pragma once

#include <cstdint>

namespace screens {

// Full-window screens.
inline constexpr int32_t kStartSequence = 30000;
inline constexpr int32_t kLectures = 30001;
inline constexpr int32_t kBridge = 30002;
inline constexpr int32_t kPlanetMaps = 30003;
inline constexpr int32_t kNavigation = 30004;
inline constexpr int32_t kEntryRoom = 30005;
inline constexpr int32_t kMuseum = 30006;
inline constexpr int32_t kLibrary = 30007;
inline constexpr int32_t kObserve = 30008;
inline constexpr int32_t kData = 30009;
inline constexpr int32_t kProbeRoom = 30010;
inline constexpr int32_t kSampleReturn = 30011;
inline constexpr int32_t kModifyOrbit = 30012;
inline constexpr int32_t kCompare = 30013;
inline constexpr int32_t kCraftFilm = 30014;
inline constexpr int32_t kFirstRoom = kStartSequence;
inline constexpr int32_t kLastRoom = kCraftFilm;

// Modal screens.
inline constexpr int32_t kSiteInfo = 30500;
inline constexpr int32_t kBodyList = 30501;
inline constexpr int32_t kMissionFiles = 30502;
inline constexpr int32_t kMissionFilesSecond = 30503;
inline constexpr int32_t kMissionFilesThird = 30504;
inline constexpr int32_t kFindObject = 30505;
inline constexpr int32_t kHelp = 30506;
inline constexpr int32_t kMessages = 30507;

// The rooms that carry the control panel on top of their children (every full-window room but the
// start sequence).
constexpr bool CarriesControlPanel(int32_t id) { return id > kStartSequence && id <= kLastRoom; }
// The rooms that may open the title (the INI file's "StartScreen"): those that open without an argument.
constexpr bool MayStartTheTitle(int32_t id) {
  return (id >= kStartSequence && id <= kLibrary) || (id >= kData && id <= kSampleReturn) || id == kCompare ||
         id == kCraftFilm;
}

}  // namespace screens

namespace views {
// The control panel, lent to every room.
inline constexpr int32_t kControlPanel = 5000;
}  // namespace views

namespace commands {
// The control panel's commands.
inline constexpr int32_t kPanelHelp = 5100;        // its help button: the help screen
inline constexpr int32_t kPanelAbout = 5101;       // from the help screen: the about pages
inline constexpr int32_t kPanelRoomMenu = 5103;    // its room button: the room menu
inline constexpr int32_t kPanelRoomButton = 5104;  // argument: the room index it shows, -1 to refresh only
inline constexpr int32_t kPanelStageVoice = 5105;  // from the mission clock: the stage voice
}  // namespace commands
