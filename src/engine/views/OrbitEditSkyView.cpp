#include "engine/views/OrbitEditSkyView.h"

#include <cmath>

#include "engine/SkyAdapter.h"
#include "planets/planets.h"
#include "sky/sky.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace engine {

namespace {

constexpr double kMaxEccentricity = 0.99999999999999;

bool FiniteLeg(const LegRecord& leg) {
  const double v[] = {leg.q, leg.e, leg.i, leg.node, leg.peri, leg.meanAnomaly, leg.epochFraction};
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

}  // namespace

OrbitEditSkyView::OrbitEditSkyView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                                   int32_t width, int32_t height, int32_t cursor)
    : SkyView(id, window, owner, left, top, width, height, cursor) {}

OrbitEditSkyView::~OrbitEditSkyView() {
  if (dragging_orbit_) ReleaseHold();
  overlay_.Destroy();
  if (labels_saved_) DrawSkySetLabels(labels_[0], labels_[1], labels_[2], labels_[3], labels_[4]);
}

int16_t OrbitEditSkyView::OnCommand(int32_t command, intptr_t argument) {
  // The engine's own mouse handling stays out of this view: a press here belongs to the overlay.
  if (command == kCmdMouseDown || command == kCmdMouseMoveInside || command == kCmdMouseMoveOutside) return 1;
  return SkyView::OnCommand(command, argument);
}

void OrbitEditSkyView::ReferenceRows(int16_t motionCentre, double out[9]) {
  double m[9];
  DrawSkyGetPlanetOrientationMatrix(motionCentre, m);
  for (int r = 0; r < 3; ++r) {
    out[r * 3 + 0] = -m[r * 3 + 0];
    out[r * 3 + 1] = m[r * 3 + 1];
    out[r * 3 + 2] = -m[r * 3 + 2];
  }
}

int16_t OrbitEditSkyView::Open() {
  if (!labels_saved_) {
    DrawSkyGetLabels(&labels_[0], &labels_[1], &labels_[2], &labels_[3], &labels_[4]);
    labels_saved_ = true;
  }
  SkyView::Open();
  DrawSkyShowPlanetMoons(DrawSkyGetMotionCenter(), 1, 1);
  MakeOverlay();
  return 1;
}

void OrbitEditSkyView::Recreate() {
  if (dragging_orbit_) {
    dragging_orbit_ = false;
    ReleaseHold();
  }
  const int16_t selected = overlay_.GetSelectedElement();
  overlay_.Destroy();
  MakeOverlay();
  overlay_.SelectElement(selected);
}

void OrbitEditSkyView::MakeOverlay() {
  overlay_.Destroy();
  const int16_t centre = DrawSkyGetMotionCenter();
  const int32_t body = centre - 1;
  if (body < 0 || body >= kBodyCount || !FiniteLeg(leg_)) return;
  // The engine's scale and matrix are those of a picture of this view's size.
  const SkyRect r = ToSkyRect(SkyRectangle());
  DrawSkyCreateRaster(window_, nullptr, &r, 0);
  const double radius = GetPlanetRadius(body);
  double reference[9];
  ReferenceRows(centre, reference);
  const auto* coords = static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords());
  const double height = coords ? coords[body].distance * kAuKm - radius : 0.0;
  const double legE = leg_.e;
  const double e = std::min(std::max(legE, 0.0), kMaxEccentricity);
  const double pKm = (1 - e * e) * leg_.q * kAuKm;
  // Where the spacecraft is on the conic at the engine's time.
  overlay_jd_ = DrawSkyGetJD(1);
  const int32_t day = static_cast<int32_t>(std::floor(overlay_jd_));
  ElementBlock el{leg_.q, e, leg_.i, leg_.node, leg_.peri, 0.0, leg_.meanAnomaly, leg_.epochDay, leg_.epochFraction};
  double pos[3] = {0, 0, 0};
  kepler(0, GetPlanetGravity(body), day, overlay_jd_ - day, el, pos, nullptr);
  const double cO = std::cos(leg_.node), sO = std::sin(leg_.node), ci = std::cos(leg_.i), si = std::sin(leg_.i);
  const double cw = std::cos(leg_.peri), sw = std::sin(leg_.peri);
  const double P[3] = {cO * cw - sO * sw * ci, sO * cw + cO * sw * ci, sw * si};
  const double Q[3] = {-cO * sw - sO * cw * ci, -sO * sw + cO * cw * ci, cw * si};
  double nu = std::atan2(pos[0] * Q[0] + pos[1] * Q[1] + pos[2] * Q[2], pos[0] * P[0] + pos[1] * P[1] + pos[2] * P[2]);
  if (!std::isfinite(nu)) nu = 0;
  overlay_.Create(Width() / 2, Height() / 2, -DrawSkyGetLongR(), 6, body, radius, reference, height, pKm, e,
                  leg_.i * kRadToDeg, leg_.node * kRadToDeg, leg_.peri * kRadToDeg, nu * kRadToDeg);
}

void OrbitEditSkyView::OnMouseDown(const MouseEvent& e) {
  View::OnMouseDown(e);
  if (!overlay_.BeginDrag(e.x, e.y)) return;
  HoldMouse(this);
  dragging_orbit_ = true;
}

void OrbitEditSkyView::OnMouseMove(const MouseEvent& e) {
  View::OnMouseMove(e);
  if (!dragging_orbit_ || !overlay_.Drag(e.x, e.y)) return;
  if (owner_) owner_->OnCommand(drag_command_, overlay_.DragElement());
  RedrawNow();
}

void OrbitEditSkyView::OnMouseUp(const MouseEvent& e) {
  View::OnMouseUp(e);
  if (!dragging_orbit_) return;
  overlay_.Commit();
  ReleaseHold();
  dragging_orbit_ = false;
  RedrawNow();
}

void OrbitEditSkyView::Paint(Surface& surface, const Rect& clip) {
  SkyView::Paint(surface, clip);
  // The compositor draws the cursor, so there is none to hide while the overlay goes on.
  overlay_.Draw(surface,
                Rect{0, 0, Width(), Height()}.Intersect(clip.IsEmpty() ? Rect{0, 0, Width(), Height()} : clip));
  if (dragging_orbit_) overlay_.DrawElementMarker(surface);
}

void OrbitEditSkyView::RedrawNow() {
  DrawComposed();
  if (window_) UpdateAndPresent(window_);
}

}  // namespace engine
