#include "title/TitleApp.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "app/InternetDocument.h"
#include "app/NativeWindow.h"
#include "app/Preferences.h"
#include "app/PrintScreen.h"
#include "app/ProcessState.h"
#include "app/config/ErrorBox.h"
#include "app/config/MediaPaths.h"
#include "content/MediaHooks.h"
#include "content/MediaItem.h"
#include "content/ScriptFile.h"
#include "engine/SkyAdapter.h"
#include "engine/mission/Mission.h"
#include "engine/missionfiles/MissionFiles.h"
#include "graphics/Palette.h"
#include "media/MovieItem.h"
#include "media/QuickTime.h"
#include "media/SoundItem.h"
#include "movie/movie.h"
#include "movie/pict.h"
#include "platform/Host.h"
#include "platform/Png.h"
#include "platform/UserDirs.h"
#include "platform/Wake.h"
#include "platform/audio/Mixer.h"
#include "rooms/Rooms.h"
#include "rooms/Screens.h"
#include "rooms/common/HelpScreen.h"
#include "rooms/hub/ControlPanel.h"
#include "rooms/navigation/BridgeShared.h"
#include "sky/sky.h"
#include "title/BrowserChooser.h"
#include "title/CaptionBand.h"
#include "title/Cursors.h"
#include "title/MountScreen.h"
#include "title/PrintDialog.h"
#include "title/TestScreens.h"
#include "view/GroupView.h"
#include "view/MovieWindows.h"
#include "view/ViewSystem.h"
#include "view/controls/TextField.h"

namespace {
TitleApp* g_title = nullptr;
// How long the line saying where a screenshot went stays.
constexpr uint32_t kNoticeMs = 4000;

uint32_t Now() { return host::Current().clock ? host::Current().clock->Ticks() : 0u; }

// The mission's engine calls go to the sky engine; its commands to the application (5001) and to the
// control panel (5105, 79) when there is one.
class TitleMissionEngine : public engine::MissionEngine {
 public:
  explicit TitleMissionEngine(TitleApp& app) : app_(app) {}
  void StartIntegration(const LegRecord& leg) override { DrawSkyStartIntegration(&leg); }
  void StopIntegration() override { DrawSkyStopIntegration(); }
  void SetSkyJD(double jd) override { DrawSkySetJD(1, jd); }
  int16_t SpecialObjectData(int16_t index, SkyPlanetCoords& out) override { return GetSpecialObjectData(index, &out); }
  void Send(int32_t command, intptr_t argument) override {
    if (command == app::kCmdClockRun) {
      app_.OnCommand(command, argument);
    } else {
      app_.ForwardToPanel(command, argument);
    }
  }

 private:
  TitleApp& app_;
};
}  // namespace

TitleApp* TheTitleApp() { return g_title; }

void TitleApp::PanelDeleter::operator()(View* v) const {
  // A room may still hold it as a child.
  if (v && v->Parent()) v->Parent()->RemoveChild(v);
  delete v;
}

bool IsValidStartScreen(int32_t id) { return screens::MayStartTheTitle(id); }

TitleApp::TitleApp() {
  app::SetMountPrompt(&RunMountScreen);
  // Media that cannot be located end the program as a quit command does.
  app::SetQuitRequest([] {
    if (auto* a = app::TheApp()) {
      a->set_media_missing();
      a->OnCommand(app::kCmdQuitNow, 0);
    } else {
      app::SetQuitting(true);
    }
  });
  g_title = this;
  app::SetTheApp(this);
  SetViewSystem(&ViewSystemImpl::Get());
  hooks_.show_error = [](int32_t id) { app::ShowError(id); };
  hooks_.read_configuration = [] { return app::ReadIniSettings(); };
  hooks_.init_movies = [] {
    int32_t box = media::StartMovieSystem();
    if (box) app::ShowError(box);
    return box == 0;
  };
  hooks_.exit_movies = [] { media::StopMovieSystem(); };
  hooks_.internet_document = [] { app::OpenInternetDocumentCommand(); };
  hooks_.print = [this](intptr_t title) { PrintPicture(title); };
  hooks_.screenshot = [this] { TakeScreenshot(); };
  app::SetBrowserChooser(&RunBrowserChooser);
  app::SetPrintDialog(&RunPrintDialog);
  app::SetPictureSource([](std::vector<uint32_t>& pixels, int32_t& w, int32_t& h) {
    ViewWindow* mv = ViewSystemImpl::Get().MainView();
    OffscreenBitmap* off = mv ? mv->Offscreen() : nullptr;
    if (!off || !off->Exists() || !off->Begin()) return false;
    mv->FlushStale();
    pixels = ToXrgbFrame(off->Buffer());
    w = off->Width();
    h = off->Height();
    off->End();
    return !pixels.empty();
  });

  // --- Sound: the shared volume of the volume commands and the briefing voice ---
  hooks_.get_wave_volume = [] { return media::SoundItem::GetVolume(); };
  hooks_.set_wave_volume = [](uint16_t v) { media::SetSharedVolume(v); };
  SetVoiceFactory(&media::MakeVoice);
  hooks_.on_activate = [](bool active) {
    if (active) media::SoundItem::ResumeAfterActivation();
    else media::SoundItem::PauseForDeactivation();
  };
  SetMountBeep([] { audio::Mixer::Get().Beep(); });
  SetControlBeep([] { audio::Mixer::Get().Beep(); });
  InstallMovieWindowHooks();
  // --- end sound ---
}

void TitleApp::BandDeleter::operator()(CaptionBand* b) const {
  if (b && b->Parent()) {
    b->Parent()->RemoveChild(b);
    b->SetParent(nullptr);
  }
  delete b;
}

TitleApp::~TitleApp() {
  app::SetBrowserChooser(nullptr);
  app::SetPrintDialog(nullptr);
  app::SetPictureSource(nullptr);
  // The engine goes first; the mission tables after it, with no engine call in between.
  if (sky_ready_) DisposeDrawSky();
  sky_ready_ = false;
  engine::FreeMission();
  engine::SetMissionEngine(nullptr);
  if (g_title == this) g_title = nullptr;
}

void TitleApp::ForwardToPanel(int32_t command, intptr_t argument) {
  // What the panel does not handle comes back up its owner chain to here: once is enough.
  if (!control_panel_ || forwarding_) return;
  forwarding_ = true;
  control_panel_->OnCommand(command, argument);
  forwarding_ = false;
}

bool TitleApp::clock_running() const { return engine::TheClock().running == engine::kClockRunning; }

void TitleApp::StartSkyAndMission() {
  engine::ResetSkyErrors();
  engine::InstallEphemerisCallbacks();
  engine::InstallSkyCallbacks();
  const SkyRect whole{0, 0, app::kScreenWidth, app::kScreenHeight};
  InitDrawSky(ViewSystemImpl::Get().MainView(), nullptr, &whole, 0);
  sky_ready_ = true;
  mission_engine_ = std::make_unique<TitleMissionEngine>(*this);
  engine::SetMissionEngine(mission_engine_.get());
  // The mission set-up reads the preferences between the default mission and its stages.
  engine::SetMissionPreferencesHook([] {
    if (TheTitleApp()) TheTitleApp()->ReadPreferences();
  });
  engine::StartMission();
  // A save that was cut short leaves its temporaries; the pair itself reads as before or after it.
  engine::RemoveStaleTemporaries(engine::UserPairPaths());
}

void TitleApp::ShowEngineErrors() {
  for (int code : engine::TakeSkyErrors()) app::ShowError(code);
}

void TitleApp::GetPreferencesFileName(char* buffer, size_t size) {
  if (buffer && size > 0) std::snprintf(buffer, size, "%s", "SET.PRF");
}

int16_t TitleApp::LoadStandardCursors() {
  // The arrow and the wait cursor are the host's own.
  return 1;
}

void TitleApp::LoadBriefingList() {
  briefing_list_.clear();
  // A missing briefing list leaves the rooms silent, unreported.
  content::ScriptFile script;
  script.SetName(":MEDIA:BRIEFING.TXT");
  if (!script.LoadIfPresent()) return;
  for (int32_t r = 0; r < script.RecordCount(); ++r)
    briefing_list_.push_back({script.GetInt(r, 0), script.GetField(r, 1), script.GetField(r, 2)});
}

void TitleApp::LoadStickerTexts() {
  std::vector<std::pair<int32_t, std::string>> texts;
  content::ScriptFile script;
  script.SetName(":MEDIA:STICKERS.TXT");
  if (script.LoadIfPresent())
    for (int32_t r = 0; r < script.RecordCount(); ++r) texts.emplace_back(script.GetInt(r, 0), script.GetField(r, 1));
  ViewSystemImpl::Get().SetStickerTexts(std::move(texts));
}

void TitleApp::RegisterScreens() {
  if (screens_ == Screens::Test) {
    RegisterTestScreens();
    return;
  }
  rooms::RegisterRooms();
}

int16_t TitleApp::InitInstance() {
  // --- Sound: the wave device and the mixer the host's audio pulls from ---
  media::ChooseWaveDevice();
  // The volume the last run ended at.
  if (has_start_volume_) {
    volume_ = start_volume_;
    audio::Mixer::Get().SetWaveVolume(start_volume_);
    media::SetSharedVolume(start_volume_);
  }
  // --- end sound ---
  // The display-is-15-bit flag the sky views read is DisplayIs15Bit(), kept with the depth itself.
  // Only full-window screens that open without an argument may start the title.
  int32_t ini_start = app::IniStartScreen();
  if (screens_ == Screens::Title) {
    start_screen_id_ = IsValidStartScreen(ini_start) ? ini_start : -1;
  } else if (ini_start != -1) {
    start_screen_id_ = ini_start;
  }
  LoadBriefingList();
  auto& vs = ViewSystemImpl::Get();
  for (int i = 1; i <= 4; ++i) {
    host::CursorImage c{};
    if (MakeCursor(i, c)) vs.SetCursorImage(i, &c);
  }
  if (!vs.HasCursorImage(1) || !vs.HasCursorImage(2)) return 0;
  if (auto* v = host::Current().video) v->SetTitle("Astravel");
  if (vs.MainView()) vs.MainView()->SetParentTitle("Astravel");
  WarmUpMovies();
  vs.ShowMainView();
  RegisterScreens();
  // The help screen edits the briefing mode, which lives here.
  rooms::SetBriefingModeAccess({[]() -> int16_t { return TheTitleApp() ? TheTitleApp()->briefing().mode : int16_t{2}; },
                                [](int16_t mode) {
                                  if (TheTitleApp()) TheTitleApp()->briefing().mode = mode;
                                }});
  StartSkyAndMission();
  LoadStickerTexts();
  if (screens_ == Screens::Test) {
    // The control panel of the rooms: the test set has a stand-in with the same id.
    View* panel = MakeTestControlPanel();
    ScreenRegistry::RegisterSharedId(views::kControlPanel);
    control_panel_.reset(panel);
    panel->SetOwner(this);
    panel->Play();
  } else if (Screen* panel = rooms::MakeControlPanel()) {
    // Built once like a screen, without a window; Play puts it in the playing-views table for the run.
    ScreenRegistry::RegisterSharedId(views::kControlPanel);
    control_panel_.reset(panel);
    panel->SetOwner(this);
    panel->CreateChildren();
    panel->CreateMediaItems();
    panel->LoadMedia();
    panel->BindMedia();
    panel->Play();
  }
  OnCommand(app::kCmdOpenStartScreen, 0);
  return 1;
}

void TitleApp::WarmUpMovies() {
  // Failures here are silent: the program runs without the warm-up.
  std::filesystem::path file;
  if (content::ResolveMedia(":MEDIA:DUMMY.PIC", file)) {
    auto picture = movie::Picture::LoadFile(file.string());
    if (picture) warmup_picture_ = std::move(picture);
  }
  if (content::ResolveMedia(":MEDIA:DUMMY.MOV", file)) {
    auto m = movie::Movie::Open(file.string());
    if (m) {
      m->SetActive(false);
      movie::Rect box = m->Box();
      auto clock = [] { return host::Current().clock ? host::Current().clock->Ticks() : 0u; };
      auto frame = reinterpret_cast<intptr_t>(ViewSystemImpl::Get().Frame());
      warmup_controller_ = movie::Controller::Create(*m, box, 11, frame, clock);
      warmup_movie_ = std::move(m);
    }
  }
}

void TitleApp::ExitInstance() {
  caption_band_.reset();
  notice_band_.reset();
  control_panel_.reset();
  warmup_controller_.reset();
  warmup_movie_.reset();
  warmup_picture_.reset();
  briefing_voice_.reset();
  ViewSystemImpl::Get().DeleteMainView();
  for (int i = 1; i <= 9; ++i) ViewSystemImpl::Get().SetCursorImage(i, nullptr);
  // --- Sound: after every item is gone, the mixer leaves the device ---
  media::ReleaseWaveDevice();
  // --- end sound ---
}

int16_t TitleApp::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdMissionChanged:
      ForwardToPanel(command, argument);
      return 1;
    case app::kCmdClockRun: {
      const uint32_t now = Now();
      engine::SetClockRunning(static_cast<int16_t>(argument), now);
      if (argument == 1) clock_started_at_ = now;
      // The answer is the current screen, which callers use to tell where the command came from.
      return static_cast<int16_t>(current_screen_id());
    }
    case app::kCmdRoomBriefing:
      RoomBriefing(static_cast<int32_t>(argument));
      return 1;
    case app::kCmdQuit:
      // Only this quit keeps the settings; 102 and the window's close leave the file as it was.
      WritePreferences();
      return FwApp::OnCommand(command, argument);
    case app::kCmdPrint:
      return PrintPicture(argument);
    default:
      return FwApp::OnCommand(command, argument);
  }
}

void TitleApp::RoomBriefing(int32_t n) {
  if (n == current_briefing_) return;
  current_briefing_ = n;
  const BriefingRecord* rec = nullptr;
  for (const auto& r : briefing_list_)
    if (r.number == n) {
      rec = &r;
      break;
    }
  if (!rec) return;
  bool play = briefing_.mode == 1;
  if (briefing_.mode == 2 && n >= 0 && n < 5 && briefing_.not_played[static_cast<size_t>(n)]) {
    play = true;
    briefing_.not_played[static_cast<size_t>(n)] = 0;
    bool any = false;
    for (int16_t f : briefing_.not_played) any = any || f;
    briefing_.mode = any ? 2 : 0;
  }
  if (!play) return;
  briefing_voice_.reset();
  last_briefing_ = rec->path;
  ++briefings_played_;
  if (voice_factory_) {
    briefing_voice_ = voice_factory_(rec->path);
    if (briefing_voice_ && (!briefing_voice_->Load() || !briefing_voice_->Start())) briefing_voice_.reset();
  }
  // The room may not be the window's root yet: the band joins it from the next idle pass.
  caption_pending_ = captions_ && briefing_voice_ ? rec->text : std::string();
  if (caption_band_) HideBand(caption_band_.get());
}

void TitleApp::OnScreenCreated(Screen* screen) {
  if (!control_panel_ || !screen) return;
  int32_t id = screen->ScreenId();
  if (screens::CarriesControlPanel(id)) {
    screen->AddChild(control_panel_.get());
    control_panel_->Show(1, kRedrawNone);
    control_panel_->Enable(1, kRedrawNone);
    control_panel_->SetWindow(screen->Window());
    control_panel_->SetOwner(screen);
  }
  int32_t room = -1;
  switch (id) {
    case screens::kBridge:
      room = kBriefBridge;
      break;
    case screens::kNavigation:
      room = kBriefNavigation;
      break;
    case screens::kMuseum:
      room = kBriefMuseum;
      break;
    case screens::kLibrary:
      room = kBriefLibrary;
      break;
    case screens::kProbeRoom:
      room = kBriefProbe;
      break;
    default:
      break;
  }
  control_panel_->OnCommand(commands::kPanelRoomButton, room);
  if (room >= 0) OnCommand(app::kCmdRoomBriefing, room);
}

int16_t TitleApp::OnIdle() {
  if (app::IsInactive()) return 1;
  // Engine errors wait for the idle pass: never a box inside a paint or an engine call.
  ShowEngineErrors();
  if (engine::TheClock().running == engine::kClockRunning) {
    engine::StepClock(Now());
    if (engine::TheClock().running == engine::kClockRunning) host::WakeAt(engine::NextClockStepDue());
  }
  // A screen is never deleted under a modal loop that runs inside one of its handlers.
  if (modal_depth_ == 0) {
    if (pending_screen_id_ != current_screen_id_) {
      OpenPendingScreen();
      return 1;
    }
    // No switch is coming: a block sent for one must not reach a later screen.
    screen_argument_.reset();
  }
  if (briefing_voice_ && !briefing_voice_->IsRunning()) briefing_voice_.reset();
  if (!briefing_voice_) caption_pending_.clear();
  if (!caption_pending_.empty()) {
    if (!caption_band_) caption_band_.reset(new CaptionBand());
    ShowBand(caption_band_.get(), caption_pending_);
    caption_pending_.clear();
  }
  if (!briefing_voice_ && caption_band_ && !caption_band_->Text().empty()) HideBand(caption_band_.get());
  if (notice_band_ && !notice_band_->Text().empty()) {
    if (static_cast<int32_t>(Now() - notice_until_) >= 0) HideBand(notice_band_.get());
    else host::WakeAt(notice_until_);
  }
  return FwApp::OnIdle();
}

// ---------------------------------------------------------------------------------------------------------
// Preferences: each value goes to its owner and comes back from it.

std::filesystem::path TitleApp::PreferencesFile() {
  char name[64] = {};
  GetPreferencesFileName(name, sizeof name);
  return app::PreferencesPath(name);
}

void TitleApp::ReadPreferences() {
  app::Preferences p;
  p.browser = app::IniBrowser();
  app::SetKnownBrowser(p.browser);
  if (!app::ReadPreferencesFile(PreferencesFile(), p)) return;
  briefing_.mode = p.briefing_mode;
  briefing_.not_played = p.not_played;
  auto& t = rooms::TheBridgeTarget();
  t = rooms::BridgeViewTarget{};
  t.code = p.view_code;
  t.type = p.found_type;
  // The bridge checks the index against the engine when it opens.
  if (p.found_type >= 0) {
    t.index = p.found_index;
    t.value = p.found_value;
    std::snprintf(t.name, sizeof t.name, "%s", p.found_name.c_str());
  }
  ViewSystemImpl::Get().SetStickersEnabled(p.stickers != 0);
  for (size_t i = 0; i < 5; ++i) rooms::TheBridgeLabels().flags[i] = p.labels[i];
  engine::SetStepSettings(p.clock_step, p.fixed_step, p.rate_multiplier);
  // An empty name in the file leaves the INI's choice.
  app::SetKnownBrowser(p.browser.empty() ? app::IniBrowser() : p.browser);
}

bool TitleApp::WritePreferences() {
  app::Preferences p;
  p.briefing_mode = briefing_.mode;
  p.not_played = briefing_.not_played;
  const auto& t = rooms::TheBridgeTarget();
  p.found_type = t.type >= 0 && t.type <= 3 ? t.type : -1;
  if (p.found_type >= 0) {
    p.found_index = t.index;
    p.found_value = t.value;
    p.found_name = std::string(t.name, strnlen(t.name, sizeof t.name));
  }
  if (app::IsKnownViewCode(t.code)) p.view_code = t.code;
  p.stickers = ViewSystemImpl::Get().StickersEnabled() ? 1 : 0;
  for (size_t i = 0; i < 5; ++i) p.labels[i] = rooms::TheBridgeLabels().flags[i] ? 1 : 0;
  int16_t fixed = 0;
  double multiplier = 1.0;
  p.clock_step = engine::GetStepSettings(&fixed, &multiplier);
  p.fixed_step = fixed ? 1 : 0;
  p.rate_multiplier = multiplier;
  p.browser = app::KnownBrowser();
  return app::WritePreferencesFile(PreferencesFile(), p);
}

// ---------------------------------------------------------------------------------------------------------
// Printing, captions and screenshots

int16_t TitleApp::PrintPicture(intptr_t title) {
  const char* text = reinterpret_cast<const char*>(title);
  // Without an argument the product's title; PrintScreen itself falls back to "PrintScreen".
  return app::PrintScreen(text ? text : "Astravel");
}

void TitleApp::ShowBand(CaptionBand* band, const std::string& text) {
  ViewWindow* mv = ViewSystemImpl::Get().MainView();
  Screen* screen = mv ? dynamic_cast<Screen*>(mv->Root()) : nullptr;
  if (!screen) return;
  if (band->Parent() != screen) {
    if (band->Parent()) band->Parent()->RemoveChild(band);
    band->SetParent(nullptr);
    screen->AddChild(band);
    band->SetWindow(screen->Window());
    band->SetOwner(screen);
  }
  band->SetText(text);
  band->Show(1, kRedrawNone);
  // The room under the band is drawn again too: a shorter text uncovers some of it.
  Rect r = band->GetRect();
  screen->DrawComposed(&r);
}

void TitleApp::HideBand(CaptionBand* band) {
  band->SetText("");
  band->Show(0, kRedrawNone);
  if (View* parent = band->Parent()) {
    Rect r = band->GetRect();
    parent->DrawComposed(&r);
  }
}

std::string TitleApp::CaptionShown() const {
  return caption_band_ && caption_band_->Parent() && caption_band_->IsVisible() ? caption_band_->Text() : std::string();
}

void TitleApp::OnScreenClosing(Screen* screen) {
  // The bands outlive the room: they leave it before it goes.
  caption_pending_.clear();
  for (CaptionBand* b : {caption_band_.get(), notice_band_.get()}) {
    if (b && b->Parent() == screen) {
      screen->RemoveChild(b);
      b->SetParent(nullptr);
    }
    if (b) b->SetText("");
  }
}

std::filesystem::path TitleApp::TakeScreenshot() {
  const auto& display = app::WindowStack::Get().Display();
  if (display.size() < static_cast<size_t>(app::kScreenWidth) * app::kScreenHeight) return {};
  std::filesystem::path dir = host::PicturesDir();
  if (dir.empty()) {
    host::FileSystem* files = host::Current().files;
    dir = files ? files->DataDir() : std::filesystem::path();
    if (dir.empty() || !host::MakePrivateDirs(dir)) return {};
  }
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "Astravel %Y-%m-%d %H.%M.%S", &tm);
  std::filesystem::path file = dir / (std::string(stamp) + ".png");
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n)
    file = dir / (std::string(stamp) + " " + std::to_string(n) + ".png");
  std::vector<uint32_t> pixels(display.begin(), display.end());
  if (!app::WriteTitledPng(file, pixels, app::kScreenWidth, app::kScreenHeight, "Astravel", false)) return {};
  last_screenshot_ = file;
  if (!notice_band_) notice_band_.reset(new CaptionBand());
  ShowBand(notice_band_.get(), "Screenshot saved in " + file.string());
  notice_until_ = Now() + kNoticeMs;
  return file;
}
