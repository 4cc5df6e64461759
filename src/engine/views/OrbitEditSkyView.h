// The modify-orbit room's sky view: the engine's picture of the planet with the orbit editor overlay
// drawn over it. A press drags the selected element of the orbit; the engine gets no mouse input here.
#pragma once

#include <cstdint>

#include "engine/orbit/OrbitOverlay.h"
#include "engine/views/SkyView.h"
#include "planets/records.h"

namespace engine {

class OrbitEditSkyView : public SkyView {
 public:
  static constexpr int32_t kCmdDragChanged = 10005;

  OrbitEditSkyView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
                   int32_t height, int32_t cursor);
  ~OrbitEditSkyView() override;

  int16_t OnCommand(int32_t command, intptr_t argument) override;
  // Saves the labels, zoom 1, the motion centre's moons shown, then the overlay made over `leg`.
  int16_t Open() override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void Paint(Surface& surface, const Rect& clip) override;

  // The leg whose orbit the overlay starts from (the room's copy).
  void SetLeg(const LegRecord& leg) { leg_ = leg; }
  void SetDragCommand(int32_t command) { drag_command_ = command; }
  // Reset: the overlay dropped and made again from the engine's present orbit of the leg.
  void Recreate();
  // The engine's reference rows for the overlay (the orientation matrix's first and third columns negated).
  static void ReferenceRows(int16_t motionCentre, double out[9]);

  OrbitOverlay& Overlay() { return overlay_; }
  const OrbitOverlay& Overlay() const { return overlay_; }
  bool DraggingOrbit() const { return dragging_orbit_; }
  // The JD the overlay's place on the orbit was read at.
  double OverlayJD() const { return overlay_jd_; }
  // One composed redraw, shown on the window at once.
  void RedrawNow();

 private:
  void MakeOverlay();

  OrbitOverlay overlay_;
  LegRecord leg_{};
  bool dragging_orbit_ = false;
  int32_t drag_command_ = kCmdDragChanged;
  int16_t labels_[5] = {0, 0, 0, 0, 0};
  bool labels_saved_ = false;
  double overlay_jd_ = 0;
};

}  // namespace engine
