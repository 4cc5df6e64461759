#include "rooms/library/MapsRoom.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "graphics/Surface.h"
#include "media/MovieItem.h"
#include "rooms/Screens.h"
#include "rooms/common/Console.h"
#include "rooms/common/Leave.h"
#include "rooms/layout/MapsRoom.h"
#include "rooms/layout/SharedSheets.h"
#include "rooms/library/GlobeView.h"
#include "rooms/library/LibraryScreens.h"
#include "rooms/library/LocatorView.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace rooms {
namespace {

namespace mr = layout::maps_room;
namespace sh = layout::shared;

constexpr ConsoleIds kConsoleIds{MapsRoom::kHub,  MapsRoom::kBack,       MapsRoom::kMenu,
                                 MapsRoom::kQuit, MapsRoom::kVolumeDown, MapsRoom::kVolumeUp};

constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
constexpr double kToDegrees = 57.29577951308238;
constexpr double kMaxStep = 0.2;
constexpr double kMaxZoom = 1.2;
constexpr RgbColor kCoordinateText{52428, 65535, 65535};

const char* MovieForBody(int32_t body) {
  switch (body) {
    case 0:
      return ":MEDIA:RMAPS:Mercury.MOV";
    case 1:
      return ":MEDIA:RMAPS:VENUS.MOV";
    case 3:
      return ":MEDIA:RMAPS:MARS.MOV";
    case 9:
      return ":MEDIA:RMAPS:MOON.MOV";
    case 13:
      return ":MEDIA:RMAPS:IO.MOV";
    case 14:
      return ":MEDIA:RMAPS:Europe.MOV";
    case 15:
      return ":MEDIA:RMAPS:Ganymede.MOV";
    case 16:
      return ":MEDIA:RMAPS:Callisto.MOV";
    default:
      return ":MEDIA:RMAPS:EARTH.MOV";
  }
}

// Venus, Earth, Mars and the Moon have place names (the label toggle and the site finder).
bool HasSites(int32_t row) { return row == 1 || row == 2 || row == 3 || row == 9; }

double ClampColatitude(double theta) { return theta < 0 ? 0 : theta > kPi ? kPi : theta; }

double WrapLongitude(double phi) {
  if (phi < -kPi) phi += kTwoPi;
  if (phi > kPi) phi -= kTwoPi;
  return phi;
}

int32_t MinimumRadiusSquared() {
  const int32_t w = mr::kGlobe.w + 5, h = mr::kGlobe.h + 5;
  return (w * w + h * h) / 4;
}

PushButton* Button(MapsRoom* room, int32_t id, const layout::Place& p, int32_t help, int32_t layout) {
  auto* b = new PushButton(id, room->Window(), room, p.x, p.y, p.w, p.h, 1, layout);
  b->SetHelpId(help);
  room->AddChild(b);
  return b;
}

void Split(double value, int& degrees, int& minutes, int& seconds) {
  double a = std::fabs(value);
  degrees = static_cast<int>(a);
  double m = (a - degrees) * 60;
  minutes = static_cast<int>(m);
  seconds = static_cast<int>((m - minutes) * 60);
}

}  // namespace

std::string CoordinateText(const double axis[3], double& longitude) {
  const int16_t x = static_cast<int16_t>(axis[0] * 10000);
  const int16_t y = static_cast<int16_t>(axis[1] * 10000);
  const int16_t z = static_cast<int16_t>(axis[2] * 10000);
  if (x != 0 || y != 0) longitude = std::atan2(static_cast<double>(y), static_cast<double>(x));
  const double colatitude =
      std::atan2(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y), static_cast<double>(z));
  const double lat = 90 - colatitude * kToDegrees;
  const double lon = longitude * kToDegrees;
  int ld, lm, ls, od, om, os;
  Split(lat, ld, lm, ls);
  Split(lon, od, om, os);
  char text[64];
  std::snprintf(text, sizeof text, "%2d%c%2d'%2d''%c %2d%c%2d'%2d''%c", ld, 176, lm, ls, lat < 0 ? 'S' : 'N', od, 176,
                om, os, lon < 0 ? 'W' : 'O');
  return text;
}

std::string CoordinateText(const double axis[3]) {
  double longitude = 0;
  return CoordinateText(axis, longitude);
}

int32_t MapsRoom::MinimumRadius() {
  return static_cast<int32_t>(std::sqrt(static_cast<double>(MinimumRadiusSquared())));
}

MapsRoom::MapsRoom() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

MapsRoom::~MapsRoom() = default;

// --- argument and build steps ------------------------------------------------------------------------------

void MapsRoom::ApplyArgument(app::ArgumentBlock* block) {
  if (!block) return;
  int32_t body = body_;
  double phi = longitude_, theta = colatitude_;
  int16_t radius = radius_;
  block->Read(0, body);
  block->Read(4, phi);
  block->Read(12, theta);
  block->Read(20, radius);
  body_ = body;
  longitude_ = std::isfinite(phi) ? WrapLongitude(phi) : 0;
  colatitude_ = std::isfinite(theta) ? ClampColatitude(theta) : 0;
  radius_ = static_cast<int16_t>(radius < MinimumRadius() ? MinimumRadius()
                                 : radius > kMaxRadius    ? kMaxRadius
                                                          : radius);
}

void MapsRoom::WriteArgument(app::ArgumentBlock* block) {
  if (!block) return;
  block->Write(0, body_);
  block->Write(4, longitude_);
  block->Write(12, colatitude_);
  block->Write(20, radius_);
}

int16_t MapsRoom::CreateChildren() {
  ViewWindow* w = Window();
  auto plain = [&](int32_t id, const layout::Place& p) {
    auto* v = new View(id, w, this, p.x, p.y, p.w, p.h, -1);
    AddChild(v);
    return v;
  };
  plain(kBackground, {0, 0, app::kScreenWidth, app::kScreenHeight});
  plain(kMapWindow, mr::kMapWindow);
  plain(kLocatorFrame, mr::kLocatorFrame);
  constexpr int32_t kStrip = StripView::kVertical;
  constexpr int32_t kDisabling = StripView::kVertical | StripView::kDisabledLook;
  const ConsoleButtons console = AddConsole(*this, kConsoleIds, {kCmdEntryRoom, kCmdLibrary, kCmdLibraryNoBody});
  volume_down_ = console.volume_down;
  volume_up_ = console.volume_up;
  AddChild(new StripView(kBodyName, w, this, 388, 341, 114, 12, -1, kStrip));
  const layout::Place& lp = mr::kLabels.place;
  labels_ = new StripView(kLabels, w, this, lp.x, lp.y, lp.w, lp.h, 1, kStrip);
  labels_->SetHelpId(7001);
  labels_->SetEventMask(0x001);
  AddChild(labels_);
  Button(this, kFindSite, mr::kFindSite.place, 2203, kStrip)->SetClickCommand(kCmdFindSite, 0);
  const layout::Place& gp = mr::kGrid.place;
  grid_ = new StripView(kGrid, w, this, gp.x, gp.y, gp.w, gp.h, 1, kStrip);
  grid_->SetHelpId(7003);
  grid_->SetEventMask(0x001);
  AddChild(grid_);
  const layout::Place& cp = mr::kCoordinates;
  coordinates_ = new TextLabel(kCoordinates, w, this, cp.x, cp.y, cp.w, cp.h, TextLabel::kLeft, -1);
  coordinates_->SetFont(2, 0, 12);
  coordinates_->SetColors(kCoordinateText, kBlack);
  AddChild(coordinates_);
  plain(kPad, mr::kPad);
  struct Pad {
    int32_t id;
    const layout::Control& control;
    int32_t help, command, layout;
  };
  const Pad pads[] = {{kWest, sh::spacntr::kLeft, 2030, kCmdWest, kStrip},
                      {kEast, sh::spacntr::kRight, 2029, kCmdEast, kStrip},
                      {kNorth, sh::spacntr::kUp, 2027, kCmdNorth, kStrip},
                      {kSouth, sh::spacntr::kDown, 2028, kCmdSouth, kStrip},
                      {kZoomIn, sh::spacntr::kZoomIn, 2025, kCmdZoomIn, kDisabling},
                      {kZoomOut, sh::spacntr::kZoomOut, 2026, kCmdZoomOut, kDisabling}};
  for (const Pad& p : pads) {
    PushButton* b = Button(this, p.id, p.control.place, p.help, p.layout);
    b->SetRepeatCommand(p.command, 0);
    b->SetClickCommand(kCmdReleased, 0);
    if (p.id == kZoomIn) zoom_in_ = b;
    if (p.id == kZoomOut) zoom_out_ = b;
  }
  const layout::Place& lo = mr::kLocator;
  locator_ = new LocatorView(kLocator, w, this, lo.x, lo.y, lo.w, lo.h);
  AddChild(locator_);
  // The globe takes the body number itself: Io's rows would be Earth's map.
  const layout::Place& g = mr::kGlobe;
  globe_ = new GlobeView(kGlobe, w, this, g.x, g.y, g.w, g.h, body_, longitude_, colatitude_, radius_);
  globe_->SetHelpId(2024);
  AddChild(globe_);
  double axis[3];
  globe_->ViewAxis(axis);
  SetCoordinates(axis, kRedrawNone);
  return 1;
}

int16_t MapsRoom::CreateMediaItems() {
  AddCachedPictureItem(kNames, ":MEDIA:LIBRARY:SCR_CTLS.PIC");
  AddCachedPictureItem(kMapsControls, ":MEDIA:LIBRARY:MAPS:SCR_CTLS.PIC");
  AddCachedPictureItem(kConsole, ":MEDIA:MAINCNTR.PIC");
  AddCachedPictureItem(kPadButtons, ":MEDIA:LIBRARY:SPACNTR.PIC");
  AddPictureItem(kPadPicture, ":MEDIA:LIBRARY:MAPS:MOVELAY.PIC");
  AddPictureItem(kWindowPicture, ":MEDIA:LIBRARY:MAPS:MAPWIN.PIC");
  AddPictureItem(kFramePicture, ":MEDIA:LIBRARY:MAPS:GLOBLAY.PIC");
  if (locator_) {
    auto* movie = new media::MovieItem(kMovie);
    movie->SetName(MovieForBody(body_));
    AddMediaItem(movie);
  }
  return 1;
}

int16_t MapsRoom::BindMedia() {
  auto bind = [&](int32_t id, int32_t item, int32_t x, int32_t y) {
    View* v = FindChild(id);
    if (!v) return;
    v->SetPicture(FindMediaItem(item), x, y);
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
  };
  bind(kMapWindow, kWindowPicture, 0, 0);
  bind(kLocatorFrame, kFramePicture, 0, 0);
  BindConsole(*this, FindMediaItem(kConsole), kConsoleIds);
  bind(kBodyName, kNames, 0, 13);
  bind(kLabels, kMapsControls, mr::kLabels.looks.x, mr::kLabels.looks.y);
  bind(kFindSite, kMapsControls, mr::kFindSite.looks.x, mr::kFindSite.looks.y);
  bind(kGrid, kMapsControls, mr::kGrid.looks.x, mr::kGrid.looks.y);
  bind(kPad, kPadPicture, 0, 0);
  namespace pc = sh::spacntr;
  bind(kWest, kPadButtons, pc::kLeft.looks.x, pc::kLeft.looks.y);
  bind(kEast, kPadButtons, pc::kRight.looks.x, pc::kRight.looks.y);
  bind(kNorth, kPadButtons, pc::kUp.looks.x, pc::kUp.looks.y);
  bind(kSouth, kPadButtons, pc::kDown.looks.x, pc::kDown.looks.y);
  bind(kZoomIn, kPadButtons, pc::kZoomIn.looks.x, pc::kZoomIn.looks.y);
  bind(kZoomOut, kPadButtons, pc::kZoomOut.looks.x, pc::kZoomOut.looks.y);
  bind(kLocator, kMovie, 0, 0);
  for (View* v : {FindChild(kBackground), static_cast<View*>(coordinates_), static_cast<View*>(globe_)}) {
    if (!v) continue;
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
  }
  if (locator_) {
    locator_->Enable(0, kRedrawNone);
    locator_->SetUnderlay(FindMediaItem(kFramePicture), mr::kLocator.x - mr::kLocatorFrame.x,
                          mr::kLocator.y - mr::kLocatorFrame.y);
  }
  UpdateVolumeButtons(kRedrawNone);
  // From here on the body is its row of the name list.
  if (body_ >= 13 && body_ <= 16) body_ -= 3;
  if (View* names = FindChild(kBodyName)) names->SetValue(body_ < 0 ? 0 : body_);
  const bool sites = HasSites(body_);
  labels_->Show(sites ? 1 : 0, kRedrawNone);
  labels_->Enable(sites ? 1 : 0, kRedrawNone);
  if (View* find = FindChild(kFindSite)) {
    find->Show(sites ? 1 : 0, kRedrawNone);
    find->Enable(sites ? 1 : 0, kRedrawNone);
  }
  if (locator_) locator_->Update(radius_, colatitude_, longitude_, false);
  double axis[3] = {std::cos(longitude_) * std::sin(colatitude_), std::sin(longitude_) * std::sin(colatitude_),
                    std::cos(colatitude_)};
  SetCoordinates(axis, kRedrawNone);
  return GroupView::BindMedia();
}

int16_t MapsRoom::Reset() {
  zoom_in_limit_ = zoom_out_limit_ = 0;
  step_ = kFirstStep;
  zoom_ = kFirstZoom;
  for (PushButton* b : {zoom_in_, zoom_out_})
    if (b && !b->IsEnabled()) b->Enable(1, kRedrawNone);
  return GroupView::Reset();
}

void MapsRoom::PaintBackground(Surface& s, const Rect& clip) { s.FillBlack(clip); }

const std::string& MapsRoom::CoordinatesText() const {
  static const std::string kNone;
  return coordinates_ ? coordinates_->Text() : kNone;
}

void MapsRoom::SetCoordinates(const double axis[3], int32_t redraw) {
  if (!coordinates_) return;
  double longitude = longitude_;
  coordinates_->SetText(CoordinateText(axis, longitude).c_str());
  if (redraw == kRedrawComposed) coordinates_->DrawComposed();
}

void MapsRoom::UpdateVolumeButtons(int32_t redraw) { rooms::UpdateVolumeButtons(volume_down_, volume_up_, redraw); }

// --- commands --------------------------------------------------------------------------------------------

void MapsRoom::OnNotify(int32_t code, View* sender) {
  if (code != kNotifyPress || !sender || (sender != labels_ && sender != grid_)) return;
  sender->SetValue(sender->Value() ? 0 : 1);
  sender->DrawComposed();
  if (globe_) {
    if (sender == grid_) globe_->SetGridEnabled(grid_->Value() != 0);
    else globe_->SetLabelKinds(static_cast<int16_t>(labels_->Value()));
    globe_->Render();
    globe_->DrawComposed();
  }
  UpdateAndPresent(Window());
}

void MapsRoom::Leave(int32_t screen, int32_t value, size_t size) {
  GoToScreen(owner_, screen, IntBlock(size, {value}));
}

int16_t MapsRoom::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown:
      return StepVolume(owner_, command, argument, volume_down_, volume_up_);
    case GlobeView::kRecentredCommand:
      TurnOrZoom(command, argument);
      return 1;
    case kCmdLibrary:
      Leave(screens::kLibrary, body_, sizeof(int32_t));
      return 1;
    case kCmdLibraryNoBody:
      Leave(screens::kLibrary, -1, sizeof(int32_t));
      return 1;
    case kCmdEntryRoom:
      Leave(screens::kEntryRoom, 0, sizeof(int32_t));
      return 1;
    case kCmdFindSite: {
      if (auto block = app::ArgumentBlock::Allocate(sizeof(int16_t));
          block && block->Write(0, static_cast<int16_t>(body_)))
        OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(block)));
      RunModalScreen(screens::kSiteInfo, this, Window(), 230, 17);
      return 1;
    }
    case kCmdWest:
    case kCmdEast:
    case kCmdNorth:
    case kCmdSouth:
    case kCmdZoomIn:
    case kCmdZoomOut:
    case kCmdGoToSite:
      TurnOrZoom(command, argument);
      return 1;
    case kCmdReleased:
      step_ = kFirstStep;
      zoom_ = kFirstZoom;
      return 1;
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

void MapsRoom::TurnOrZoom(int32_t command, intptr_t argument) {
  double phi = longitude_, theta = colatitude_, roll = 0;
  int32_t radius = radius_;
  if (globe_) globe_->GetView(phi, theta, roll, radius);
  const int32_t m = MinimumRadiusSquared();
  switch (command) {
    case kCmdWest:
      phi -= step_;
      break;
    case kCmdEast:
      phi += step_;
      break;
    case kCmdNorth:
      theta -= step_;
      break;
    case kCmdSouth:
      theta += step_;
      break;
    case kCmdZoomIn:
      radius = static_cast<int16_t>(radius * zoom_);
      if (radius > kMaxRadius) {
        radius = kMaxRadius;
        if (zoom_in_) zoom_in_->Enable(0, kRedrawComposed);
        zoom_in_limit_ = 1;
      }
      if (zoom_out_limit_) {
        if (zoom_out_) zoom_out_->Enable(1, kRedrawComposed);
        zoom_out_limit_ = 0;
      }
      break;
    case kCmdZoomOut:
      radius = static_cast<int16_t>(radius / zoom_);
      if (radius * radius < m) {
        radius = MinimumRadius();
        if (zoom_out_) zoom_out_->Enable(0, kRedrawComposed);
        zoom_out_limit_ = 1;
      }
      if (zoom_in_limit_) {
        if (zoom_in_) zoom_in_->Enable(1, kRedrawComposed);
        zoom_in_limit_ = 0;
      }
      break;
    case kCmdGoToSite: {
      auto block = app::ArgumentBlock::FromArgument(argument);
      double site_theta = theta, site_phi = phi;
      if (block && block->Read(0, site_theta) && block->Read(8, site_phi) && std::isfinite(site_theta) &&
          std::isfinite(site_phi)) {
        theta = site_theta;
        phi = site_phi;
      }
      break;
    }
    default:
      break;
  }
  theta = ClampColatitude(theta);
  phi = WrapLongitude(phi);
  if (command != GlobeView::kRecentredCommand) {
    step_ = std::min(step_ * 1.1, kMaxStep);
    zoom_ = std::min(zoom_ * 1.005, kMaxZoom);
    if (globe_) globe_->SetView(phi, theta, roll, radius);
  }
  longitude_ = phi;
  colatitude_ = theta;
  radius_ = static_cast<int16_t>(radius);
  if (locator_) locator_->Update(radius, theta, phi, true);
  double axis[3];
  if (globe_) globe_->ViewAxis(axis);
  else axis[0] = axis[1] = 0, axis[2] = 1;
  SetCoordinates(axis, kRedrawComposed);
  if (command != GlobeView::kRecentredCommand && globe_) {
    globe_->Render();
    globe_->DrawComposed();
  }
  UpdateAndPresent(Window());
}

// The registry's factory.
Screen* MakeMapsRoom(app::ArgumentBlock* argument) { return MakeScreen<MapsRoom>(argument); }

}  // namespace rooms
