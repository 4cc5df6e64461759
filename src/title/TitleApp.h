// The title's application object: its start-up, commands, idle work and screen registrations.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FwApp.h"

class View;
class Screen;
class CaptionBand;
namespace content {
class MediaItem;
}
namespace engine {
class MissionEngine;
}
namespace movie {
class Picture;
class Movie;
class Controller;
}  // namespace movie

// Full-window screens that open without an argument and so may be the start screen.
bool IsValidStartScreen(int32_t id);

// Room-briefing numbers.
enum Briefing : int32_t {
  kBriefLibrary = 0,
  kBriefProbe = 1,
  kBriefBridge = 2,
  kBriefNavigation = 3,
  kBriefMuseum = 4
};

struct BriefingState {
  int16_t mode = 2;  // 0 never, 1 every time, 2 each room once
  std::array<int16_t, 5> not_played = {1, 1, 1, 1, 1};
};

class TitleApp : public app::FwApp {
 public:
  TitleApp();
  ~TitleApp() override;

  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void OnScreenCreated(Screen* screen) override;
  int16_t InitInstance() override;
  void ExitInstance() override;
  int16_t OnIdle() override;
  void GetPreferencesFileName(char* buffer, size_t size) override;
  int16_t LoadStandardCursors() override;

  // Which screens the registry builds: the title's rooms, or the small set the tests use.
  enum class Screens { Title, Test };
  void SetScreens(Screens s) { screens_ = s; }

  BriefingState& briefing() { return briefing_; }
  int32_t current_briefing() const { return current_briefing_; }
  // Briefing records: number and media path of the wave file.
  struct BriefingRecord {
    int32_t number;
    std::string path;
    std::string text;  // what the voice says
  };
  std::vector<BriefingRecord>& briefing_list() { return briefing_list_; }
  // What the last played briefing was (its media path), for the sound hook and tests.
  const std::string& last_briefing_played() const { return last_briefing_; }
  int32_t briefings_played() const { return briefings_played_; }

  // The briefing voice comes from the sound layer; without it briefings stay silent.
  using VoiceFactory = std::function<std::unique_ptr<content::MediaItem>(const std::string& media_path)>;
  void SetVoiceFactory(VoiceFactory f) { voice_factory_ = std::move(f); }

  // The mission clock runs (running flag 1).
  bool clock_running() const;
  bool warmed_up() const { return warmup_picture_ && warmup_controller_; }
  uint32_t clock_started_at() const { return clock_started_at_; }
  bool sky_ready() const { return sky_ready_; }
  // Command to the control panel when there is one.
  void ForwardToPanel(int32_t command, intptr_t argument);

  // The preferences file in the data directory: read during the mission set-up, written by command 2.
  std::filesystem::path PreferencesFile();
  void ReadPreferences();
  bool WritePreferences();

  // Captions: the briefing's text on a band while its voice plays.
  void SetCaptions(bool on) { captions_ = on; }
  bool captions() const { return captions_; }
  // The text the band shows now; empty when it is hidden.
  std::string CaptionShown() const;
  // Alt+S: the current picture as a PNG in the pictures directory; the file, or empty on failure.
  std::filesystem::path TakeScreenshot();
  const std::filesystem::path& last_screenshot() const { return last_screenshot_; }

 private:
  void RoomBriefing(int32_t n);
  void RegisterScreens();
  void LoadBriefingList();
  void LoadStickerTexts();
  void WarmUpMovies();
  void ShowBand(CaptionBand* band, const std::string& text);
  void HideBand(CaptionBand* band);
  void OnScreenClosing(Screen* screen) override;
  int16_t PrintPicture(intptr_t title);

  Screens screens_ = Screens::Title;
  // The movie engine's warm-up: held from start-up to exit; each may be null.
  std::unique_ptr<movie::Picture> warmup_picture_;
  std::unique_ptr<movie::Movie> warmup_movie_;
  std::unique_ptr<movie::Controller> warmup_controller_;
  void StartSkyAndMission();
  void ShowEngineErrors();

  uint32_t clock_started_at_ = 0;
  // Between InitDrawSky and DisposeDrawSky.
  bool sky_ready_ = false;
  bool forwarding_ = false;
  // The mission model's way to the engine, the application and the control panel.
  std::unique_ptr<engine::MissionEngine> mission_engine_;
  std::unique_ptr<content::MediaItem> briefing_voice_;
  std::vector<BriefingRecord> briefing_list_;
  int32_t current_briefing_ = -10;
  BriefingState briefing_;
  std::string last_briefing_;
  int32_t briefings_played_ = 0;
  VoiceFactory voice_factory_;
  bool captions_ = false;
  struct BandDeleter {
    void operator()(CaptionBand* b) const;
  };
  std::unique_ptr<CaptionBand, BandDeleter> caption_band_;
  std::unique_ptr<CaptionBand, BandDeleter> notice_band_;
  uint32_t notice_until_ = 0;
  std::string caption_pending_;
  std::filesystem::path last_screenshot_;
  // The control panel (view id 5000), lent to every room; owned here between rooms.
  struct PanelDeleter {
    void operator()(View* v) const;
  };
  std::unique_ptr<View, PanelDeleter> control_panel_;

 public:
  View* control_panel() const { return control_panel_.get(); }
};

TitleApp* TheTitleApp();

// Runs the whole program with the given command line; what the process returns.
