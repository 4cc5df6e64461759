// The orbit editor drawn over the sky engine's picture: a committed and a working model, the selected
// element, the drag that reshapes the working model, and the drawing of planes, curve, spacecraft and
// the marker of the element being dragged.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/orbit/OrbitModel.h"
#include "graphics/Geometry.h"

class Surface;
class Region;

namespace engine {

class OrbitOverlay {
 public:
  // Colours of the drawing.
  static constexpr RgbColor kOrbitFill{0, 13107, 26214};
  static constexpr RgbColor kCrossingFill{17476, 17476, 17476};
  static constexpr RgbColor kHalfFill{0, 13107, 13107};
  static constexpr RgbColor kEquatorFill{4369, 4369, 4369};
  static constexpr RgbColor kCurve{53248, 53248, 3328};
  static constexpr RgbColor kMarker{36864, 53248, 1024};

  // Lengths km, angles degrees; reference rows R0, R1, R2.
  void Create(int32_t centreX, int32_t centreY, int32_t scale, int32_t step, int32_t body, double radiusKm,
              const double reference[9], double heightKm, double pKm, double e, double inclinationDeg, double nodeDeg,
              double periapsisDeg, double trueAnomalyDeg);
  bool Created() const { return created_; }
  void Destroy();

  // Working := committed changed by the element's edit.
  void Edit(int16_t element, double from, double to);
  void EditReference(const double reference[9]);
  // Committed := working when the working model is sound; otherwise the working model goes back.
  void Commit();

  void SelectElement(int16_t element) { selected_ = element; }
  int16_t GetSelectedElement() const { return selected_; }

  // Points in view coordinates. BeginDrag reports whether a drag started; Drag whether it changed the model.
  bool BeginDrag(int32_t x, int32_t y);
  bool Drag(int32_t x, int32_t y);
  bool Dragging() const { return dragging_; }
  int16_t DragElement() const { return drag_element_; }
  double DragValue() const { return drag_value_; }
  double DragLow() const { return low_; }
  double DragHigh() const { return high_; }

  OrbitElements GetElements() const { return working_.Elements(); }
  const OrbitModel& Working() const { return working_; }
  const OrbitModel& Committed() const { return committed_; }

  // The overlay of the working model, inside clip (view coordinates).
  void Draw(Surface& surface, const Rect& clip) const;
  void DrawElementMarker(Surface& surface) const;

  // The sampled shapes, in view coordinates, as drawn (tests look at them).
  std::vector<Point> OrbitCurve() const;
  std::vector<OrbitVec> OrbitCurveScene() const;
  std::vector<Point> EquatorSquare() const;

 private:
  OrbitModel committed_, working_;
  bool created_ = false;
  int16_t selected_ = -1;
  int16_t drag_element_ = -1;
  bool dragging_ = false;
  DragFrame frame_{};
  double start_value_ = 0, start_pointer_ = 0, drag_value_ = 0;
  double low_ = 0, high_ = 0;
  bool has_last_ = false;
  int32_t last_x_ = 0, last_y_ = 0;
};

}  // namespace engine
