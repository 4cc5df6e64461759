#include "view/PanoramaView.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "app/FwApp.h"
#include "app/config/ErrorBox.h"
#include "app/config/MediaPaths.h"
#include "base/Files.h"
#include "graphics/Palette.h"
#include "media/PanoramaArchive.h"
#include "media/PanoramaRenderer.h"
#include "media/PanoramaScene.h"
#include "platform/Host.h"
#include "view/ViewWindow.h"

namespace {

using namespace media::pano;

uint32_t Now() {
  auto* c = host::Current().clock;
  return c ? c->Ticks() : 0;
}

// Scene files are small: past this, there is no room for one.
constexpr int64_t kMaxSceneFile = int64_t{64} << 20;

double Wrap(double pan) {
  if (!std::isfinite(pan)) return 0.0;
  pan = std::fmod(pan, kTwoPi);
  if (pan < 0) pan += kTwoPi;
  if (pan >= kTwoPi) pan = 0.0;
  return pan;
}

}  // namespace

PanoramaView::PanoramaView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                           int32_t width, int32_t height, int32_t cursor)
    : View(id, window, owner, left, top, width, height, cursor), default_cursor_(cursor) {}

PanoramaView::~PanoramaView() { Close(); }

void PanoramaView::SetSceneFile(std::string_view media_path) { scene_file_.assign(media_path); }

void PanoramaView::SetSceneCode(uint32_t code) { scene_code_ = code; }

void PanoramaView::SetSceneCode(std::string_view code) {
  uint32_t c = 0;
  for (int i = 0; i < 4; ++i) {
    const uint8_t ch = i < static_cast<int>(code.size()) ? static_cast<uint8_t>(code[i]) : ' ';
    c |= static_cast<uint32_t>(ch) << (8 * i);
  }
  scene_code_ = c;
}

void PanoramaView::SetView(double pan, double tilt, double zoom) {
  pan_ = pan;
  tilt_ = tilt;
  zoom_ = zoom;
}

void PanoramaView::GetView(double& pan, double& tilt, double& zoom) const {
  pan = pan_;
  tilt = tilt_;
  zoom = zoom_;
}

void PanoramaView::SetLimits(double pan_half_range, double tilt_limit, double min_zoom, double max_zoom) {
  pan_limit_ = pan_half_range;
  tilt_limit_ = tilt_limit;
  min_zoom_ = min_zoom;
  max_zoom_ = max_zoom;
}

void PanoramaView::GetLimits(double& pan_half_range, double& tilt_limit, double& min_zoom, double& max_zoom) const {
  pan_half_range = pan_limit_;
  tilt_limit = tilt_limit_;
  min_zoom = min_zoom_;
  max_zoom = max_zoom_;
}

void PanoramaView::ApplyLimits() {
  media::ApplyPanoramaLimits({pan_limit_, tilt_limit_, min_zoom_, max_zoom_}, Width(), Height(), pan_, tilt_, zoom_);
}

bool PanoramaView::IsOpen() const { return scene_ != nullptr; }

int32_t PanoramaView::NodeCount() const { return scene_ ? scene_->NodeCount() : 0; }

int16_t PanoramaView::Open() {
  Close();
  // A fresh section of the depth asked for (0: the display's choice).
  surface_.~DibSurface();
  new (&surface_) DibSurface(depth_);
  surface_.SetPalette(&ScreenPalette);
  if (!surface_.Create(Width(), Height())) return 0;

  // The scene file.
  std::filesystem::path path;
  if (!app::ResolveMediaPath(scene_file_, path)) {
    app::ShowErrorText(kErrCannotFind, scene_file_);
    return 0;
  }
  base::ScopedFile file(base::FileOpen(path, base::kFileRead));
  if (!file.IsOpen()) {
    app::ShowErrorText(kErrCannotOpen, scene_file_);
    return 0;
  }
  const int64_t size = base::FileSize(file.Get());
  if (size <= 0) {
    app::ShowErrorText(kErrReading, scene_file_);
    return 0;
  }
  std::unique_ptr<uint8_t[]> bytes(size <= kMaxSceneFile ? new (std::nothrow) uint8_t[size] : nullptr);
  if (!bytes) {
    app::ShowError(kErrNoMemory);
    return 0;
  }
  if (base::FileSeek(file.Get(), base::kSeekStart, 0) != 0 ||
      base::FileRead(file.Get(), static_cast<int32_t>(size), bytes.get()) != static_cast<int32_t>(size)) {
    app::ShowErrorText(kErrReading, scene_file_);
    return 0;
  }
  auto scene = std::make_unique<media::PanoramaScene>();
  if (!scene->Parse(bytes.get(), static_cast<size_t>(size), scene_code_)) {
    app::ShowErrorText(kErrReading, scene_file_);
    return 0;
  }
  // The tile file named in the scene; the archive starts at its first byte.
  std::filesystem::path tile_path;
  if (!app::ResolveMediaPath(scene->TilePath(), tile_path)) {
    app::ShowErrorText(kErrCannotFind, scene->TilePath());
    return 0;
  }
  const base::FileHandle tiles = base::FileOpen(tile_path, base::kFileRead);
  if (tiles == base::kNoFile) {
    app::ShowErrorText(kErrCannotOpen, scene->TilePath());
    return 0;
  }
  auto archive = std::make_unique<media::PanoramaArchive>();
  if (!archive->Open(std::make_unique<media::FileTileSource>(tiles), surface_.Depth(), &ScreenPalette)) return 0;
  scene->GoToNodeInScene(0, Now());
  scene_ = std::move(scene);
  archive_ = std::move(archive);
  renderer_ = std::make_unique<media::PanoramaRenderer>();
  GoToNode(node_);
  RenderAll();
  PlayingViews::Add(this);
  return 1;
}

void PanoramaView::Close() {
  PlayingViews::Remove(this);
  if (dragging_) ReleaseHold();
  dragging_ = 0;
  renderer_.reset();
  archive_.reset();
  scene_.reset();
  hot_under_mouse_ = hot_at_down_ = -1;
  dirty_ = {};
}

void PanoramaView::GoToNode(int32_t n) {
  hot_under_mouse_ = -1;
  hot_at_down_ = -1;
  if (cursor_ != default_cursor_) {
    cursor_ = default_cursor_;
    ShowCursorNow();
  }
  std::fill(std::begin(enabled_spots_), std::end(enabled_spots_), ~0u);
  if (!scene_) return;
  if (n < 0 || n >= scene_->NodeCount() || n > kMaxNodes - 1) n = 0;
  node_ = n;
  scene_->GoToNodeInScene(n, Now());
  scene_->NodeMap() = scene_->ReadHotSpots(scene_code_, n);
}

void PanoramaView::RenderAll() {
  ApplyLimits();
  if (!scene_ || !renderer_ || !surface_.Exists()) return;
  surface_.Clear();
  if (!surface_.Begin()) return;
  const PixelBuffer& b = surface_.Buffer();
  const media::PanoramaTarget target{b.top, b.stride, b.width, b.height, surface_.Depth()};
  renderer_->SetView(pan_, tilt_, zoom_, b.width, b.height);
  scene_->MarkAll();
  scene_->Animate(Now());
  dirty_ = renderer_->DrawMarked(*scene_, archive_.get(), target);
  surface_.End();
}

void PanoramaView::RenderMarked() {
  if (!scene_ || !renderer_ || !surface_.Exists() || !surface_.Begin()) return;
  const PixelBuffer& b = surface_.Buffer();
  const media::PanoramaTarget target{b.top, b.stride, b.width, b.height, surface_.Depth()};
  dirty_ = renderer_->DrawMarked(*scene_, archive_.get(), target);
  surface_.End();
}

void PanoramaView::Draw(Surface& target, const Rect* rect) {
  if (!surface_.Exists()) return;
  Rect r = rect_;
  if (rect) {
    r = {std::max(r.left, rect->left), std::max(r.top, rect->top), std::min(r.right, rect->right),
         std::min(r.bottom, rect->bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return;
  }
  if (!surface_.Begin()) return;
  surface_.CopyTo(target, r.left, r.top, r.Width(), r.Height(), r.left - rect_.left, r.top - rect_.top);
  surface_.End();
}

// The target's origin is the view's corner here, and clip is in view coordinates.
void PanoramaView::Paint(Surface& surface, const Rect& clip) {
  if (!surface_.Exists()) return;
  const Rect r{std::max(0, clip.left), std::max(0, clip.top), std::min(Width(), clip.right),
               std::min(Height(), clip.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (!surface_.Begin()) return;
  surface_.CopyTo(surface, r.left, r.top, r.Width(), r.Height(), r.left, r.top);
  surface_.End();
}

int16_t PanoramaView::Poll() {
  if (!scene_) return 0;
  int16_t drew = 0;
  if (scene_->Animate(Now())) {
    RenderMarked();
    if (dirty_.right > dirty_.left && dirty_.bottom > dirty_.top) {
      const Rect w = dirty_.Offset(rect_.left, rect_.top);
      DrawComposed(&w);
      drew = 1;
    }
  }
  const int32_t code = scene_->TakeEvent();
  if (code >= 0) AnimationEvent(code);
  return drew;
}

void PanoramaView::HotSpotClicked(int32_t) {}
void PanoramaView::AnimationEvent(int32_t) {}

void PanoramaView::DirectionAt(double x, double y, double out[3]) const {
  const ViewBasis b = BasisFor(pan_, tilt_);
  const double z = zoom_ > 0 ? zoom_ : kDefaultZoom;
  const double rx = (x - Width() / 2.0) / z, ry = (y - Height() / 2.0) / z;
  for (int k = 0; k < 3; ++k) out[k] = b.forward[k] + rx * b.right[k] + ry * b.down[k];
}

int32_t PanoramaView::HotSpotAt(int32_t x, int32_t y) const {
  if (!scene_ || scene_->NodeMap().Empty() || x < 0 || y < 0 || x >= Width() || y >= Height()) return -1;
  double d[3], lon, lat;
  DirectionAt(x, y, d);
  DirectionAngles(d, lon, lat);
  const int32_t n = scene_->NodeMap().AtDirection(lon, lat);
  return n > 0 && HotSpotEnabled(n) ? n : -1;
}

void PanoramaView::EnableHotSpot(int32_t number, bool enabled) {
  if (number < 0 || number > 255) return;
  const uint32_t bit = 1u << (number & 31);
  if (enabled) enabled_spots_[number >> 5] |= bit;
  else enabled_spots_[number >> 5] &= ~bit;
}

bool PanoramaView::HotSpotEnabled(int32_t number) const {
  if (number < 0 || number > 255) return false;
  return (enabled_spots_[number >> 5] >> (number & 31)) & 1u;
}

void PanoramaView::ShowCursorNow() {
  if (auto* a = app::TheApp()) a->ShowCursor(cursor_);
}

void PanoramaView::PickHotSpot(int32_t x, int32_t y) {
  hot_under_mouse_ = HotSpotAt(x, y);
  const int32_t want = hot_under_mouse_ >= 0 ? kHandCursor : default_cursor_;
  if (want != cursor_) {
    cursor_ = want;
    ShowCursorNow();
  }
}

void PanoramaView::UpdateCursor(const MouseEvent& e) { View::UpdateCursor(e); }

void PanoramaView::OnMouseDown(const MouseEvent& e) {
  View::OnMouseDown(e);
  hot_at_down_ = hot_under_mouse_;
  HoldMouse(this);
  dragging_ = 1;
  drag_x_ = e.x;
  drag_y_ = e.y;
}

void PanoramaView::OnMouseEnter(const MouseEvent& e) {
  View::OnMouseEnter(e);
  if (!dragging_) PickHotSpot(e.x, e.y);
}

void PanoramaView::OnMouseMove(const MouseEvent& e) {
  View::OnMouseMove(e);
  if (!dragging_) {
    PickHotSpot(e.x, e.y);
    return;
  }
  DragStep(e.x - drag_x_, e.y - drag_y_, e.modifiers);
}

void PanoramaView::DragStep(int32_t dx, int32_t dy, uint32_t modifiers) {
  if (modifiers & kCtrl) {
    zoom_ *= kZoomStep;
    if (max_zoom_ != 0 && zoom_ > max_zoom_) zoom_ = max_zoom_;
  } else if (modifiers & kAlt) {
    zoom_ /= kZoomStep;
    if (min_zoom_ != 0 && zoom_ < min_zoom_) zoom_ = min_zoom_;
  } else if (dx == 0 && dy == 0) {
    return;
  }
  const double z = zoom_ > 0 ? zoom_ : kDefaultZoom;
  pan_ -= std::clamp(dx / z * kDragScale, -9999.0, 9999.0);
  tilt_ -= std::clamp(dy / z * kDragScale, -9999.0, 9999.0);
  tilt_ = std::clamp(tilt_, -kPi / 2, kPi / 2);
  pan_ = Wrap(pan_);
  RenderAll();
  DrawComposed(nullptr);
}

void PanoramaView::OnMouseUp(const MouseEvent& e) {
  View::OnMouseUp(e);
  if (dragging_) ReleaseHold();
  dragging_ = 0;
  PickHotSpot(e.x, e.y);
  if (hot_under_mouse_ != -1 && hot_under_mouse_ == hot_at_down_) HotSpotClicked(hot_under_mouse_);
}

void PanoramaView::OnMouseLeave() {
  View::OnMouseLeave();
  if (dragging_) return;
  hot_under_mouse_ = -1;
  if (cursor_ != default_cursor_) {
    cursor_ = default_cursor_;
    ShowCursorNow();
  }
}

int32_t PanoramaView::FaceCount() const { return scene_ ? static_cast<int32_t>(scene_->Faces().size()) : 0; }

uint32_t PanoramaView::FaceFlags(int32_t face) const {
  return face >= 0 && face < FaceCount() ? scene_->Faces()[static_cast<size_t>(face)].flags : 0;
}

int32_t PanoramaView::FaceFrame(int32_t face) const {
  return face >= 0 && face < FaceCount() ? scene_->Faces()[static_cast<size_t>(face)].frame : 0;
}

int32_t PanoramaView::FaceFrames(int32_t face) const {
  return face >= 0 && face < FaceCount() ? scene_->Faces()[static_cast<size_t>(face)].frames : 0;
}

void PanoramaView::SetPlayMode(int32_t face, PlayMode mode) {
  if (face < 0 || face >= FaceCount()) return;
  auto& f = scene_->Faces()[static_cast<size_t>(face)];
  f.flags = (f.flags & ~(kFaceLoop | kFacePingPong)) | static_cast<uint32_t>(mode);
}

void PanoramaView::StartAnimation(int32_t face) {
  if (face < 0 || face >= FaceCount()) return;
  scene_->StartAnimation(scene_->Faces()[static_cast<size_t>(face)], Now());
}

void PanoramaView::StopAnimation(int32_t face) {
  if (face < 0 || face >= FaceCount()) return;
  scene_->Faces()[static_cast<size_t>(face)].flags &= ~kFaceAnimating;
}
