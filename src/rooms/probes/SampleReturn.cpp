#include "rooms/probes/SampleReturn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "engine/mission/Mission.h"
#include "graphics/Surface.h"
#include "media/MovieItem.h"
#include "media/SoundItem.h"
#include "planets/planets.h"
#include "platform/Host.h"
#include "rooms/Screens.h"
#include "rooms/common/Leave.h"
#include "rooms/common/Volume.h"
#include "rooms/layout/Probe.h"
#include "rooms/layout/SampleReturn.h"
#include "rooms/layout/SharedSheets.h"
#include "rooms/probes/ProbeScreens.h"
#include "sky/sky.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace rooms {
namespace {

namespace sr = layout::sample_return;
namespace pl = layout::probe;
namespace mc = layout::shared::maincntr;

// AU^3/day^2 to km^3/s^2.
constexpr double kGravityToKm = 448485855667707.0;
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr int32_t kMaxPoints = 100;
// The launch point's angle from the view's vertical, so that the flight crosses the picture.
constexpr double kLaunchAngle = -0.41151684606748806;
constexpr int32_t kCmdOffer = 10004;

const RgbColor kStagePens[3] = {{65535, 13107, 13107}, {65535, 52428, 0}, {13107, 65535, 65535}};
const RgbColor kTextColor{52428, 65535, 52428};

uint32_t Now() { return host::Current().clock ? host::Current().clock->Ticks() : 0u; }

// " 123.4 km." from a value truncated to one decimal; " >>>> " past what the panel holds.
void FormatKm(char* out, size_t size, double value, const char* unit) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e6) {
    std::snprintf(out, size, " >>>> ");
    return;
  }
  const double tenths = std::trunc(value * 10.0);
  const double whole = std::trunc(tenths / 10.0);
  const int32_t digit = static_cast<int32_t>(std::fabs(tenths - whole * 10.0));
  std::snprintf(out, size, " %.0f%c%d %s", whole, '.', digit, unit);
}

}  // namespace

int32_t GameBody(int32_t planet) { return planet >= 1 && planet <= 10 ? planet : sr::kMoon; }

bool SuccessTest(const ElementBlock& orbit, float radius) {
  return orbit.e >= 1.0 || (1.0 - orbit.e) * orbit.q - radius > 10.0;
}

Ascent ComputeAscent(int32_t body, int32_t payload, int32_t fuel) {
  body = GameBody(body);
  const sr::Body& row = sr::kBodies[body];
  Ascent out;
  const float mu_e = static_cast<float>(GetPlanetGravity(2) * kGravityToKm);
  const float mu_b = static_cast<float>(GetPlanetGravity(body - 1) * kGravityToKm);
  const float r_e = static_cast<float>(GetPlanetRadius(2));
  const float r_b = static_cast<float>(GetPlanetRadius(body - 1));
  out.radius = r_b;
  out.mu = mu_b;
  if (!(r_b > 0) || !(mu_b > 0)) return out;
  const float g_b = mu_b / (r_b * r_b);
  const float g_e = mu_e / (r_e * r_e);
  const float k = static_cast<float>(row.engine) * g_e / g_b;
  const float p = static_cast<float>(payload);

  struct Stage {
    float mass, burned, duration, start;
  };
  std::vector<Stage> stages;
  float left = static_cast<float>(fuel);
  float total = 0;
  for (int32_t i = 0; i < row.stages; ++i) {
    Stage s;
    s.mass = left * 16.0f / 15.0f + p;
    s.burned = i == row.stages - 1 ? left : 0.8f * left;
    s.duration = s.burned * k / (2.0f * s.mass);
    s.start = total;
    total += s.duration;
    left -= s.burned;
    stages.push_back(s);
  }
  out.total = total;

  float x = r_b, y = 0, v = 0, ux = 1, uy = 0;
  float dx = 1, dy = 0;  // direction of the last step
  float t = 0, factor = 1;
  const float every = total / kMaxPoints;
  int32_t recorded = 0;
  const double jd = DrawSkyGetJD(1);
  const int32_t day = static_cast<int32_t>(std::floor(jd));
  const double fraction = jd - day;
  for (size_t i = 0; i < stages.size(); ++i) {
    const Stage& s = stages[i];
    const float end = s.start + s.duration;
    const float rate = s.duration > 0 ? s.burned / s.duration : 0.0f;
    while (t < end) {
      const float frac = t / total;
      float a = frac <= 0.05f ? kHalfPi : 1.7404423004000003f * (1.0f - frac) * (1.0f - frac);
      if (std::sqrt(x * x + y * y) - r_b > 180.0f) {
        a /= factor;
        factor += 0.2f;
      }
      const float elapsed = std::clamp(t - s.start, 0.0f, s.duration);
      v += g_b * (2.0f * s.mass / (s.mass - elapsed * rate) - std::sin(a));
      const float px = x, py = y, pt = t;
      dx = std::sin(a) * ux - std::cos(a) * uy;
      dy = std::sin(a) * uy + std::cos(a) * ux;
      x += v * dx;
      y += v * dy;
      t += 1.0f;
      // Points at every hundredth of the flight, at their exact time.
      while (recorded < kMaxPoints && every > 0 && (recorded + 1) * every <= t) {
        const float at = (recorded + 1) * every;
        const float w = (at - pt) / (t - pt);
        AscentPoint point{px + (x - px) * w, py + (y - py) * w, static_cast<int32_t>(i)};
        out.points.push_back(point);
        const float len = std::sqrt(point.x * point.x + point.y * point.y);
        if (len > 0) {
          ux = point.x / len;
          uy = point.y / len;
        }
        ++recorded;
      }
    }
    const double pos[3] = {x, y, 0};
    const double vel[3] = {v * dx, v * dy, 0};
    ElementBlock el{};
    VectorToElements(mu_b, pos, vel, &el);
    el.epochDay = day;
    el.epochFraction = fraction;
    out.stages.push_back(el);
    out.stage_end.push_back(t);
  }
  if (!out.stages.empty()) out.orbit = out.stages.back();
  out.on_orbit = !out.stages.empty() && SuccessTest(out.orbit, r_b);
  return out;
}

// ---- TrajectoryView -------------------------------------------------------------------------------------

TrajectoryView::TrajectoryView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                               int32_t width, int32_t height)
    : View(id, window, owner, left, top, width, height, -1) {}

void TrajectoryView::SetAscent(const Ascent& ascent) {
  ascent_ = ascent;
  tracks_.clear();
  segments_.clear();
  next_point_ = 0;
  redraws_ = track_redraws_ = 0;
  ended_ = false;
  result_ = ascent.on_orbit ? 1 : 0;
  result_text_ = "";
  altitude_[0] = distance_[0] = speed_[0] = time_[0] = stage_[0] = 0;
  for (size_t i = 0; i < ascent.stages.size(); ++i) {
    Track tr;
    tr.el = ascent.stages[i];
    tracks_.push_back(tr);
  }
}

Point TrajectoryView::ToView(float x, float y) const {
  const double r_px = sr::BodyRadiusPixels(Height());
  const double s = ascent_.radius > 0 ? r_px / ascent_.radius : 0;
  const double cx = Width() / 2.0, cy = Height() + r_px * sr::kHiddenPart;
  const double sa = std::sin(kLaunchAngle), ca = std::cos(kLaunchAngle);
  const double px = cx + s * (x * sa + y * ca);
  const double py = cy - s * (x * ca - y * sa);
  auto clampi = [](double d) { return std::isfinite(d) ? static_cast<int32_t>(std::clamp(d, -1e6, 1e6)) : -1000000; };
  return {clampi(std::floor(px)), clampi(std::floor(py))};
}

int16_t TrajectoryView::Play() {
  if (ascent_.stages.empty()) return 0;
  flying_ = true;
  last_ = Now();
  if (start_) start_->Start();
  PlayingViews::Add(this);
  return 1;
}

void TrajectoryView::Stop() {
  PlayingViews::Remove(this);
  flying_ = false;
  if (fly_) {
    fly_->SetLooping(0);
    fly_->Stop();
  }
}

int16_t TrajectoryView::Poll() {
  const uint32_t now = Now();
  if (!flying_) {
    // The launch strip comes back a while after the flight ended.
    if (ended_ && now - last_ >= 5000) {
      PlayingViews::Remove(this);
      if (owner_) owner_->OnCommand(kCmdOffer, 0);
    }
    return 0;
  }
  if (fly_ && !fly_->IsRunning() && !(start_ && start_->IsRunning())) {
    fly_->SetLooping(1);
    fly_->Start();
  }
  if (now - last_ < kStepMs) return 0;
  last_ = now;
  Step();
  return 1;
}

void TrajectoryView::AddSegment(float x0, float y0, float x1, float y1, int32_t stage, Rect& changed, bool& any) {
  Segment seg{ToView(x0, y0), ToView(x1, y1), stage};
  segments_.push_back(seg);
  Rect r{std::min(seg.a.x, seg.b.x) - 1, std::min(seg.a.y, seg.b.y) - 1, std::max(seg.a.x, seg.b.x) + 2,
         std::max(seg.a.y, seg.b.y) + 2};
  changed = any ? changed.Union(r) : r;
  any = true;
}

bool TrajectoryView::Step() {
  if (ended_ || ascent_.stages.empty()) return false;
  ++redraws_;
  Rect changed{};
  bool any = false;
  const float r_b = ascent_.radius;
  if (next_point_ < ascent_.points.size()) {
    const AscentPoint& p = ascent_.points[next_point_];
    const float x0 = next_point_ ? ascent_.points[next_point_ - 1].x : r_b;
    const float y0 = next_point_ ? ascent_.points[next_point_ - 1].y : 0.0f;
    AddSegment(x0, y0, p.x, p.y, p.stage, changed, any);
    ++next_point_;
    const double alt = std::sqrt(double(p.x) * p.x + double(p.y) * p.y) - r_b;
    FormatKm(altitude_, sizeof altitude_, alt, "km.");
    FormatKm(distance_, sizeof distance_, std::atan2(p.y, p.x) * r_b, "km.");
    std::snprintf(time_, sizeof time_, " %.0f s. ", ascent_.total * next_point_ / ascent_.points.size());
    std::snprintf(stage_, sizeof stage_, " Stage %d ", p.stage + 1);
    if (next_point_ == ascent_.points.size()) {
      // The powered flight ends where the last stage's state was taken; tracks start there.
      for (size_t i = 0; i < tracks_.size(); ++i) {
        double pos[3], vel[3];
        kepler(2, ascent_.mu, tracks_[i].el.epochDay, tracks_[i].el.epochFraction, tracks_[i].el, pos, vel);
        tracks_[i].x = static_cast<float>(pos[0]);
        tracks_[i].y = static_cast<float>(pos[1]);
        tracks_[i].angle = std::atan2(pos[1], pos[0]);
      }
    }
  } else {
    ++track_redraws_;
    const float dt = ascent_.total / kMaxPoints;
    const double bound = Width();
    for (size_t i = 0; i < tracks_.size(); ++i) {
      Track& tr = tracks_[i];
      if (tr.done) continue;
      tr.tau += dt;
      double pos[3], vel[3];
      kepler(2, ascent_.mu, tr.el.epochDay, tr.el.epochFraction + tr.tau, tr.el, pos, vel);
      const double r = std::sqrt(pos[0] * pos[0] + pos[1] * pos[1]);
      double da = std::atan2(pos[1], pos[0]) - std::atan2(tr.y, tr.x);
      while (da > M_PI) da -= 2 * M_PI;
      while (da < -M_PI) da += 2 * M_PI;
      tr.angle += da;
      const bool ground = !(r > r_b + 10.0);
      const int32_t stage = static_cast<int32_t>(i);
      AddSegment(tr.x, tr.y, static_cast<float>(pos[0]), static_cast<float>(pos[1]), stage, changed, any);
      tr.x = static_cast<float>(pos[0]);
      tr.y = static_cast<float>(pos[1]);
      const Point at = segments_.back().b;
      const bool outside = at.x < -bound || at.x > Width() + bound || at.y < -bound || at.y > Height() + bound;
      if (i + 1 == tracks_.size()) {
        FormatKm(altitude_, sizeof altitude_, r - r_b, "km.");
        FormatKm(distance_, sizeof distance_, tr.angle * r_b, "km.");
        FormatKm(speed_, sizeof speed_, std::sqrt(vel[0] * vel[0] + vel[1] * vel[1]), "km/s.");
      }
      if (ground || outside || track_redraws_ >= kMaxRedraws) {
        tr.done = true;
        if (i + 1 == tracks_.size()) {
          result_ = ascent_.on_orbit ? 1 : 0;
          result_text_ = result_ ? "Payload on orbit " : "Payload crashed ";
          if (!result_ && crash_) crash_->Start();
        }
      }
    }
    std::snprintf(time_, sizeof time_, " %.0f s. ", ascent_.total + track_redraws_ * dt);
  }
  // The texts are redrawn with the segments.
  const Rect texts{0, 0, Width(), 80};
  changed = any ? changed.Union(texts) : texts;
  // Drawing takes window coordinates.
  const Rect area = changed.Offset(rect_.left, rect_.top);
  DrawComposed(&area);
  bool all_done = next_point_ >= ascent_.points.size() && !tracks_.empty();
  for (const Track& tr : tracks_) all_done = all_done && tr.done;
  if (all_done) EndFlight();
  return !ended_;
}

void TrajectoryView::EndFlight() {
  ended_ = true;
  flying_ = false;
  if (fly_) {
    fly_->SetLooping(0);
    fly_->Stop();
  }
  last_ = Now();
  if (owner_) owner_->OnCommand(kCmdResult, result_);
}

void TrajectoryView::DrawTexts(Surface& s) {
  s.SetFont(4, 0, 12);
  const std::pair<Point, const char*> texts[] = {{{85, 18}, altitude_}, {{85, 38}, distance_}, {{85, 60}, result_text_},
                                                 {{330, 18}, speed_},   {{330, 38}, time_},    {{330, 60}, stage_}};
  for (const auto& [at, text] : texts)
    if (text && *text) s.DrawString(at.x, at.y, text, kTextColor);
}

void TrajectoryView::Paint(Surface& s, const Rect& clip) {
  if (body_picture_) {
    body_picture_->Draw(s, clip.left, clip.top, clip.Width(), clip.Height(), clip.left, clip.top, nullptr);
  } else {
    s.FillBlack(clip);
    const double r_px = sr::BodyRadiusPixels(Height());
    const int32_t cx = Width() / 2, cy = static_cast<int32_t>(Height() + r_px * sr::kHiddenPart);
    const int32_t r = static_cast<int32_t>(r_px);
    s.FillEllipse({cx - r, cy - r, cx + r, cy + r}, {13107, 26214, 52428});
  }
  int32_t pen = -1;
  for (const Segment& seg : segments_) {
    const Rect box{std::min(seg.a.x, seg.b.x) - 1, std::min(seg.a.y, seg.b.y) - 1, std::max(seg.a.x, seg.b.x) + 2,
                   std::max(seg.a.y, seg.b.y) + 2};
    if (box.Intersect(clip).IsEmpty()) continue;
    if (seg.stage != pen) {
      pen = seg.stage;
      s.SetPen(1, kStagePens[std::clamp(pen, 0, 2)]);
    }
    s.MoveTo(seg.a.x, seg.b.y == seg.a.y && seg.a.x == seg.b.x ? seg.a.y : seg.a.y);
    s.LineTo(seg.b.x, seg.b.y);
  }
  if (clip.top < 80) DrawTexts(s);
}

// ---- SampleReturn ---------------------------------------------------------------------------------------

SampleReturn::SampleReturn() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

SampleReturn::~SampleReturn() {
  if (trajectory_) trajectory_->Stop();
}

PushButton* SampleReturn::MakeButton(int32_t id, const ::layout::Place& p, int32_t help_id, int32_t look_layout) {
  auto* b = new PushButton(id, Window(), this, p.x, p.y, p.w, p.h, 1, look_layout);
  b->SetHelpId(help_id);
  AddChild(b);
  return b;
}

int16_t SampleReturn::CreateChildren() {
  engine::StageEntry stage{};
  engine::CopyCurrentStage(&stage);
  body_ = GameBody(stage.target);
  const sr::Body& row = sr::kBodies[body_];
  payload_ = 5;
  host::Random* random = host::Current().random;
  const int32_t range = std::max(1, row.fuel_range - 1);
  fuel_ = random ? 1 + static_cast<int32_t>(random->Next() % static_cast<uint32_t>(range)) : (range + 1) / 2;

  AddChild(new View(kBackground, Window(), this, 0, 0, app::kScreenWidth, app::kScreenHeight, 1));
  const auto view = [&](int32_t id, const layout::Place& p) {
    AddChild(new View(id, Window(), this, p.x, p.y, p.w, p.h, 1));
  };
  view(kFrame, sr::kFrame);
  view(kLander, sr::kView);
  auto* movie = new View(kLanderMovie, Window(), this, sr::kView.x, sr::kView.y, sr::kView.w, sr::kView.h, 1);
  movie->SetEventMask(1u << kNotifyFinished);
  AddChild(movie);
  trajectory_ = new TrajectoryView(kTrajectory, Window(), this, sr::kView.x, sr::kView.y, sr::kView.w, sr::kView.h);
  AddChild(trajectory_);
  view(kFuelGauge, {sr::kFuelX, sr::kFuelBottom, sr::kFuelW, 0});
  view(kPayloadGauge, {sr::kPayloadX, sr::kPayloadBottom, sr::kPayloadW, 0});
  view(kPanel, sr::kPanel);
  struct Console {
    int32_t id;
    layout::Place place;
    int32_t help_id;
    int32_t command;
  };
  const Console console[] = {{kHub, pl::kHub, 3000, kCmdEntry},
                             {kBack, pl::kBack, 2002, kCmdProbe},
                             {kMenu, pl::kMenu, 2001, kCmdProbeMenu},
                             {kQuit, pl::kQuit, 1000, app::kCmdQuit}};
  for (const Console& c : console)
    MakeButton(c.id, c.place, c.help_id, StripView::kVertical)->SetClickCommand(c.command, 0);
  const int32_t volume_layout = StripView::kVertical | StripView::kDisabledLook;
  for (auto [id, place, tip, command] : {std::tuple{kSofter, pl::kSofter, 1002, app::kCmdVolumeDown},
                                         std::tuple{kLouder, pl::kLouder, 1001, app::kCmdVolumeUp}}) {
    PushButton* b = MakeButton(id, place, tip, volume_layout);
    b->SetRepeatCommand(command, 0);
    b->SetRepeatInterval(kVolumeRepeatMs);
  }
  const layout::Place lp = sr::kLabel;
  AddChild(new StripView(kLabel, Window(), this, lp.x, lp.y, lp.w, lp.h, 1, StripView::kVertical));
  const int32_t small = StripView::kVertical | StripView::kDisabledLook;
  PushButton* up = MakeButton(kPayloadUp, sr::kPayloadUp, 3006, small);
  // Held, it repeats; the press itself is the first step.
  up->SetRepeatCommand(kCmdPayloadUp, 0);
  up->SetRepeatInterval(500);
  MakeButton(kPayloadDown, sr::kPayloadDown, 3007, small)->SetClickCommand(kCmdPayloadDown, 0);
  MakeButton(kFuelUp, sr::kFuelUp, 3008, small)->SetClickCommand(kCmdFuelUp, 0);
  MakeButton(kFuelDown, sr::kFuelDown, 3009, small)->SetClickCommand(kCmdFuelDown, 0);
  const layout::Place l = sr::kLaunch;
  auto* launch = new StripView(kLaunch, Window(), this, l.x, l.y, l.w, l.h, 1, StripView::kVertical);
  launch->SetHelpId(3005);
  launch->SetEventMask(1u << kNotifyPress);
  AddChild(launch);
  for (auto [id, place] : {std::pair{kPayloadNumber, sr::kPayloadNumber}, std::pair{kFuelNumber, sr::kFuelNumber}}) {
    auto* t = new TextLabel(id, Window(), this, place.x, place.y, place.w, place.h, TextLabel::kRight, 1);
    t->SetColors({13107, 65535, 13107}, kBlack);
    t->SetFont(2, 1, 10);
    AddChild(t);
    (id == kPayloadNumber ? payload_number_ : fuel_number_) = t;
  }
  return 1;
}

int16_t SampleReturn::CreateMediaItems() {
  AddPictureItem(kItemWindow, pl::kWindowPath);
  AddCachedPictureItem(kItemControls, pl::kControlsPath);
  AddCachedPictureItem(kItemConsole, pl::kConsolePath);
  AddPictureItem(kItemFrame, pl::kFramePath);
  AddPictureItem(kItemLander, sr::kLanderPath);
  AddPictureItem(kItemPanel, sr::kPanelPath);
  AddCachedPictureItem(kItemFuel, sr::kFuelPath);
  AddCachedPictureItem(kItemPayload, sr::kPayloadPath);
  return 1;
}

int16_t SampleReturn::BindMedia() {
  const auto bind = [&](int32_t view, int32_t item, int32_t sx, int32_t sy, bool shown) {
    View* v = FindChild(view);
    if (!v) return;
    v->SetPicture(FindMediaItem(item), sx, sy);
    v->Show(shown ? 1 : 0, kRedrawNone);
    v->Enable(shown ? 1 : 0, kRedrawNone);
  };
  bind(kBackground, kItemWindow, 0, 0, true);
  bind(kFrame, kItemFrame, 0, 0, true);
  bind(kLander, kItemLander, 0, 0, false);
  bind(kPanel, kItemPanel, 0, 0, true);
  const std::pair<int32_t, layout::Looks> console[] = {{kHub, mc::kHub},       {kBack, mc::kBack},
                                                       {kMenu, mc::kMenu},     {kQuit, mc::kQuit},
                                                       {kSofter, mc::kSofter}, {kLouder, mc::kLouder}};
  for (const auto& [id, looks] : console) bind(id, kItemConsole, looks.x, looks.y, true);
  bind(kLabel, kItemControls, pl::kLabel.x, pl::kLabel.y, true);
  FindChild(kLabel)->SetValue(2);
  bind(kLaunch, kItemControls, pl::kLaunch.x, pl::kLaunch.y, false);
  for (int32_t id : {kPayloadUp, kFuelUp}) bind(id, kItemControls, pl::kPlus.x, pl::kPlus.y, true);
  for (int32_t id : {kPayloadDown, kFuelDown}) bind(id, kItemControls, pl::kMinus.x, pl::kMinus.y, true);
  bind(kFuelGauge, kItemFuel, 1, 0, false);
  bind(kPayloadGauge, kItemPayload, 0, 0, false);
  payload_number_->Show(1, kRedrawNone);
  fuel_number_->Show(1, kRedrawNone);

  // Optional media: a missing sound, movie or body picture is no reason not to play.
  auto optional = [&](content::MediaItem* item, const char* name) -> content::MediaItem* {
    item->SetName(name);
    AddMediaItem(item);
    return item->Load() ? item : nullptr;
  };
  ground_ = static_cast<media::SoundItem*>(optional(new media::SoundItem(kItemGround), sr::kGroundSound));
  oil_ = static_cast<media::SoundItem*>(optional(new media::SoundItem(kItemOil), sr::kOilSound));
  start_ = static_cast<media::SoundItem*>(optional(new media::SoundItem(kItemStart), sr::kStartSound));
  fly_ = static_cast<media::SoundItem*>(optional(new media::SoundItem(kItemFly), sr::kFlySound));
  crash_ = static_cast<media::SoundItem*>(optional(new media::SoundItem(kItemCrash), sr::kCrashSound));
  if (body_ != sr::kEarth) {
    char name[64];
    std::snprintf(name, sizeof name, sr::kBodyPathFormat, body_);
    body_picture_ = optional(new content::PictureItem(kItemBody + body_), name);
  }
  trajectory_->SetBody(body_picture_, body_);
  trajectory_->SetSounds(start_, fly_, crash_);
  movie_ = static_cast<media::MovieItem*>(optional(new media::MovieItem(kItemMovie), sr::kLanderMoviePath));
  View* movie_view = FindChild(kLanderMovie);
  if (movie_) {
    movie_view->SetPicture(movie_, 0, 0);
    movie_view->Show(1, kRedrawNone);
    movie_view->Enable(1, kRedrawNone);
  }
  SetControls(false);
  UpdateValues(kRedrawNone);
  const uint16_t volume = WaveVolume();
  FindChild(kSofter)->Enable(volume > 0, kRedrawNone);
  FindChild(kLouder)->Enable(volume < kTopVolume, kRedrawNone);
  return GroupView::BindMedia();
}

int16_t SampleReturn::Start() {
  int16_t r = GroupView::Start();
  View* movie_view = FindChild(kLanderMovie);
  if (movie_ && movie_view->Play()) return r;
  BecomeReady();
  return r;
}

void SampleReturn::BecomeReady() {
  if (ready_) return;
  ready_ = true;
  View* movie_view = FindChild(kLanderMovie);
  movie_view->Stop();
  movie_view->Show(0, kRedrawNone);
  FindChild(kLander)->Show(1, kRedrawNone);
  FindChild(kLaunch)->Show(1, kRedrawNone);
  FindChild(kLaunch)->Enable(1, kRedrawNone);
  SetControls(true);
  UpdateValues(kRedrawNone);
  DrawComposed();
}

void SampleReturn::SetControls(bool enabled) {
  const sr::Body& row = sr::kBodies[body_];
  const int32_t s = row.fuel_step;
  const std::pair<int32_t, bool> states[] = {
      {kPayloadUp, enabled && (payload_ + 1) * 500 / 71 < 73},
      {kPayloadDown, enabled && payload_ > 1},
      {kFuelUp, enabled && (fuel_ + s) / s < 48},
      {kFuelDown, enabled && fuel_ > s && (fuel_ - s) / s >= 1},
  };
  for (auto [id, on] : states) {
    View* b = FindChild(id);
    if (b && b->IsEnabled() != on) b->Enable(on ? 1 : 0, Window() && ready_ ? kRedrawComposed : kRedrawNone);
    // A button disabled by its own press must not keep the mouse.
    if (b && !on && Mouse().hot == b) ReleaseHold();
  }
}

const char* SampleReturn::PayloadText() const { return payload_number_ ? payload_number_->Text().c_str() : ""; }
const char* SampleReturn::FuelText() const { return fuel_number_ ? fuel_number_->Text().c_str() : ""; }

void SampleReturn::UpdateValues(int32_t redraw) {
  char text[32];
  std::snprintf(text, sizeof text, "    %4.4d ", payload_);
  payload_number_->SetText(text);
  std::snprintf(text, sizeof text, "    %5.5ld ", static_cast<long>(fuel_));
  fuel_number_->SetText(text);
  View* fuel = FindChild(kFuelGauge);
  View* payload = FindChild(kPayloadGauge);
  const Rect before = fuel->GetRect().Union(payload->GetRect());
  const int32_t fh = std::min(sr::kFuelRows, sr::FuelHeight(fuel_, sr::kBodies[body_].fuel_step));
  const int32_t ph = std::min(sr::kPayloadRows, sr::PayloadHeight(payload_));
  fuel->SetRect(sr::kFuelX, sr::kFuelBottom - fh, sr::kFuelX + sr::kFuelW, sr::kFuelBottom);
  fuel->SetPicture(FindMediaItem(kItemFuel), 1, sr::kFuelRows - fh);
  payload->SetRect(sr::kPayloadX, sr::kPayloadBottom - ph, sr::kPayloadX + sr::kPayloadW, sr::kPayloadBottom);
  payload->SetPicture(FindMediaItem(kItemPayload), 0, sr::kPayloadRows - ph);
  const bool shown = ready_ && FindChild(kLander)->IsVisible();
  fuel->Show(shown && fh > 0, kRedrawNone);
  payload->Show(shown && ph > 0, kRedrawNone);
  if (redraw == kRedrawNone) return;
  Rect area = before.Union(fuel->GetRect()).Union(payload->GetRect());
  area = area.Union(payload_number_->GetRect()).Union(fuel_number_->GetRect());
  DrawComposed(&area);
}

void SampleReturn::SetValues(int32_t payload, int32_t fuel) {
  payload_ = std::clamp(payload, 1, 10);
  fuel_ = std::max(1, fuel);
  SetControls(ready_ && !trajectory_->Flying());
  UpdateValues(ready_ ? kRedrawComposed : kRedrawNone);
}

void SampleReturn::PlayLoading(media::SoundItem* sound) {
  for (media::SoundItem* s : {ground_, oil_})
    if (s) s->Stop();
  if (sound) sound->Start();
}

void SampleReturn::Launch() {
  if (!ready_ || trajectory_->Flying()) return;
  const Ascent ascent = ComputeAscent(body_, payload_, fuel_);
  if (ascent.stages.empty()) return;
  launched_ = true;
  result_ = ascent.on_orbit ? 1 : 0;
  offer_pending_ = false;
  FindChild(kLander)->Show(0, kRedrawNone);
  FindChild(kFuelGauge)->Show(0, kRedrawNone);
  FindChild(kPayloadGauge)->Show(0, kRedrawNone);
  trajectory_->SetAscent(ascent);
  trajectory_->Show(1, kRedrawNone);
  trajectory_->Enable(1, kRedrawNone);
  SetControls(false);
  FindChild(kLaunch)->SetValue(1);
  PlayLoading(nullptr);
  DrawComposed();
  trajectory_->Play();
}

void SampleReturn::StopFlight() {
  trajectory_->Stop();
  trajectory_->Show(0, kRedrawNone);
  FindChild(kLander)->Show(1, kRedrawNone);
  FindChild(kLaunch)->SetValue(0);
  FindChild(kLaunch)->Show(1, kRedrawNone);
  FindChild(kLaunch)->Enable(1, kRedrawNone);
  SetControls(true);
  UpdateValues(kRedrawNone);
  DrawComposed();
}

void SampleReturn::Leave(int32_t screen, int16_t has_result) {
  if (trajectory_) trajectory_->Stop();
  PlayLoading(nullptr);
  if (!owner_) return;
  if (!has_result) {
    GoToScreen(owner_, screen, IntBlock(sizeof(int32_t), {1}));
    return;
  }
  if (!launched_) result_ = ComputeAscent(body_, payload_, fuel_).on_orbit ? 1 : 0;
  auto block = app::ArgumentBlock::Allocate(sizeof(int16_t));
  if (block) block->Write(0, static_cast<int16_t>(result_));
  GoToScreen(owner_, screen, std::move(block));
}

int16_t SampleReturn::OnCommand(int32_t command, intptr_t argument) {
  const sr::Body& row = sr::kBodies[body_];
  const bool adjustable = ready_ && !trajectory_->Flying();
  const auto changed = [&](media::SoundItem* sound) {
    if (trajectory_->IsVisible()) StopFlight();
    SetControls(true);
    UpdateValues(kRedrawComposed);
    PlayLoading(sound);
  };
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown: {
      const int16_t r = owner_ ? owner_->OnCommand(command, argument) : 0;
      const uint16_t volume = WaveVolume();
      for (auto [id, on] : {std::pair{kSofter, volume > 0}, std::pair{kLouder, volume < kTopVolume}}) {
        View* b = FindChild(id);
        if (b->IsEnabled() != on) b->Enable(on ? 1 : 0, kRedrawComposed);
        if (!on && Mouse().hot == b) ReleaseHold();
      }
      return r;
    }
    case kCmdPayloadUp:
      if (adjustable && (payload_ + 1) * 500 / 71 < 73) {
        ++payload_;
        changed(ground_);
      }
      return 1;
    case kCmdPayloadDown:
      if (adjustable && payload_ > 1 && (payload_ - 1) * 500 / 71 > 0) {
        --payload_;
        changed(ground_);
      }
      return 1;
    case kCmdFuelUp:
      if (adjustable && (fuel_ + row.fuel_step) / row.fuel_step < 48) {
        fuel_ += row.fuel_step;
        changed(oil_);
      }
      return 1;
    case kCmdFuelDown:
      if (adjustable && fuel_ > row.fuel_step && (fuel_ - row.fuel_step) / row.fuel_step >= 1) {
        fuel_ -= row.fuel_step;
        changed(oil_);
      }
      return 1;
    case kCmdResult:
      result_ = argument ? 1 : 0;
      if (View* l = FindChild(kLaunch)) {
        l->Show(0, kRedrawNone);
        const Rect r = l->GetRect();
        DrawComposed(&r);
      }
      offer_pending_ = true;
      return 1;
    case kCmdOffer:
      if (offer_pending_) {
        offer_pending_ = false;
        View* l = FindChild(kLaunch);
        l->SetValue(0);
        l->Show(1, kRedrawNone);
        l->Enable(1, kRedrawComposed);
        SetControls(true);
      }
      return 1;
    case kCmdProbe:
    case kCmdProbeMenu:
      Leave(screens::kProbeRoom, 1);
      return 1;
    case kCmdEntry:
      Leave(screens::kEntryRoom, 0);
      return 1;
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

void SampleReturn::OnNotify(int32_t code, View* sender) {
  if (!sender) return Screen::OnNotify(code, sender);
  if (code == kNotifyFinished && sender->Id() == kLanderMovie) {
    BecomeReady();
  } else if (code == kNotifyPress && sender->Id() == kLaunch && sender->IsEnabled() && sender->IsVisible()) {
    if (trajectory_->Flying()) StopFlight();
    else Launch();
  } else {
    Screen::OnNotify(code, sender);
  }
}

Screen* MakeSampleReturn(app::ArgumentBlock* argument) { return MakeScreen<SampleReturn>(argument); }

}  // namespace rooms
