// The 360-degree panorama: a view that renders a scene of textured faces (src/media/Panorama*) into its
// own section, turns and zooms with the mouse, picks numbered hot spots and plays the faces' small
// animations from its Poll.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/Bitmap.h"
#include "graphics/Geometry.h"
#include "media/PanoramaFormat.h"
#include "view/View.h"

namespace media {
class PanoramaScene;
class PanoramaArchive;
class PanoramaRenderer;
}  // namespace media

class PanoramaView : public View {
 public:
  static constexpr int32_t kHandCursor = 1;
  static constexpr double kDefaultZoom = 400.0;
  static constexpr double kZoomStep = 1.03;
  static constexpr double kDragScale = 0.3;

  // Error box numbers of the scene and tile files.
  static constexpr int32_t kErrNoMemory = 1005;
  static constexpr int32_t kErrCannotOpen = 1006;
  static constexpr int32_t kErrReading = 1010;
  static constexpr int32_t kErrCannotFind = 1015;

  // Modifier bits of MouseEvent::modifiers that zoom while dragging.
  static constexpr uint32_t kCtrl = 2;
  static constexpr uint32_t kAlt = 4;

  PanoramaView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
               int32_t height, int32_t cursor);
  ~PanoramaView() override;

  // Scene file (media path) and four-character scene code, which is also the hot-spot chunk prefix.
  void SetSceneFile(std::string_view media_path);
  const std::string& SceneFile() const { return scene_file_; }
  void SetSceneCode(uint32_t code);
  void SetSceneCode(std::string_view code);  // the first four characters; shorter codes are padded with blanks
  uint32_t SceneCode() const { return scene_code_; }

  // Pan (radians, 0..2 pi), tilt (radians, up positive), zoom (focal length in pixels). Setting does not
  // render; RenderAll does, after ApplyLimits.
  void SetView(double pan, double tilt, double zoom);
  void GetView(double& pan, double& tilt, double& zoom) const;
  double Pan() const { return pan_; }
  double Tilt() const { return tilt_; }
  double Zoom() const { return zoom_; }
  void SetPan(double pan) { pan_ = pan; }
  void SetTilt(double tilt) { tilt_ = tilt; }
  void SetZoom(double zoom) { zoom_ = zoom; }

  // Limits, 0 = none: pan half-range around pan 0, tilt limit of the view's edge, zoom range.
  void SetLimits(double pan_half_range, double tilt_limit, double min_zoom, double max_zoom);
  void GetLimits(double& pan_half_range, double& tilt_limit, double& min_zoom, double& max_zoom) const;
  double PanLimit() const { return pan_limit_; }
  double TiltLimit() const { return tilt_limit_; }
  double MinZoom() const { return min_zoom_; }
  double MaxZoom() const { return max_zoom_; }
  // Brings zoom, tilt and pan within the limits (RenderAll does it first).
  void ApplyLimits();

  // Depth of the render section: 0 (the display's choice), 8, 15 or 16. Only before Open.
  void SetDepth(int32_t depth) { depth_ = depth; }

  // Creates the render section, loads the scene, goes to the current node and renders. 0 when any step
  // fails (scene and tile file errors are shown in the error box); the view then has no scene.
  virtual int16_t Open();
  // Frees the scene, the tile archive and the section (the destructor does it too).
  void Close();
  bool IsOpen() const;

  // Nodes: n outside 0..nodes-1 or above 98 becomes 0. Resets the hot spots and the cursor, re-reads the
  // node's hot-spot map and restarts the fixed faces' animations; does not render.
  void GoToNode(int32_t n);
  int32_t Node() const { return node_; }
  int32_t NodeCount() const;

  // The whole view: limits, clear to black, every visible face; the dirty rectangle is the spans drawn.
  void RenderAll();
  // Only the faces marked for drawing (after an animation step).
  void RenderMarked();
  const Rect& DirtyRect() const { return dirty_; }

  // Copies the render section to target (rect in window coordinates, or the whole view).
  void Draw(Surface& target, const Rect* rect = nullptr);
  void Paint(Surface& surface, const Rect& clip) override;

  // The idle step: animations advance; changed faces are drawn and invalidated; the first pending
  // animation event goes to AnimationEvent. 1 when anything was drawn.
  int16_t Poll() override;

  // Notifications (nothing here): a press and release over the same enabled hot spot; a finished
  // one-shot animation's event code (bits 16-19 of its texture key).
  virtual void HotSpotClicked(int32_t number);
  virtual void AnimationEvent(int32_t code);

  // Mouse: hot spots under the pointer give the hand cursor; a press drags the view (Ctrl zooms in, Alt
  // out, as the drag goes on); a release over the hot spot of the press reports it.
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;
  void OnMouseLeave() override;
  void UpdateCursor(const MouseEvent& e) override;
  // Entering picks the hot spot under the pointer as a move does.
  void OnMouseEnter(const MouseEvent& e) override;
  // One drag step as if the pointer moved by (dx, dy) from the press point, with the given modifiers;
  // renders and invalidates. The probe room's turn and zoom buttons use it.
  void DragStep(int32_t dx, int32_t dy, uint32_t modifiers);
  bool Dragging() const { return dragging_ != 0; }

  // Hot spots: the number at a point (view coordinates), -1 for none or a disabled one.
  int32_t HotSpotAt(int32_t x, int32_t y) const;
  int32_t HotSpotUnderMouse() const { return hot_under_mouse_; }
  int32_t HotSpotAtDown() const { return hot_at_down_; }
  void EnableHotSpot(int32_t number, bool enabled);
  bool HotSpotEnabled(int32_t number) const;
  // The direction of a view point (view coordinates) in the scene frame.
  void DirectionAt(double x, double y, double out[3]) const;

  // Animated faces (index in file order): play mode, start, and the frame shown.
  int32_t FaceCount() const;
  uint32_t FaceFlags(int32_t face) const;
  int32_t FaceFrame(int32_t face) const;
  int32_t FaceFrames(int32_t face) const;
  void SetPlayMode(int32_t face, media::pano::PlayMode mode);
  // Starts (or restarts) the face's animation at frame 1 (its last frame when playing backwards).
  void StartAnimation(int32_t face);
  void StopAnimation(int32_t face);

  // The render section (valid after Open).
  DibSurface& RenderSurface() { return surface_; }
  const DibSurface& RenderSurface() const { return surface_; }
  media::PanoramaScene* Scene() { return scene_.get(); }
  media::PanoramaArchive* Archive() { return archive_.get(); }

 protected:
  void PickHotSpot(int32_t x, int32_t y);
  void ShowCursorNow();

  int32_t node_ = 0;
  DibSurface surface_;
  std::unique_ptr<media::PanoramaScene> scene_;
  std::unique_ptr<media::PanoramaArchive> archive_;
  std::unique_ptr<media::PanoramaRenderer> renderer_;
  double pan_ = 0.0;
  double tilt_ = 0.0;
  double zoom_ = kDefaultZoom;
  int32_t hot_under_mouse_ = -1;
  int32_t hot_at_down_ = -1;
  double pan_limit_ = 0.0;
  double tilt_limit_ = 0.0;
  double max_zoom_ = 0.0;
  double min_zoom_ = 0.0;
  uint32_t scene_code_ = media::pano::kDefaultScene;
  int16_t dragging_ = 0;
  int32_t drag_x_ = 0;
  int32_t drag_y_ = 0;
  uint32_t enabled_spots_[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  std::string scene_file_;
  int32_t depth_ = 0;
  int32_t default_cursor_ = -1;
  Rect dirty_{};
};
