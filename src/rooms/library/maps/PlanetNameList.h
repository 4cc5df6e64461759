// The bodies the planet choice offers, in body-number order of the list (MERCURY .. CALLISTO).
#pragma once

#include <cstdint>

#include "view/controls/ListBox.h"

class PlanetNameList : public ListSource {
 public:
  static constexpr int32_t kCount = 14;
  int32_t Count() const override { return kCount; }
  // Indices outside 0..13 read empty.
  void Text(int32_t index, char* buffer, int32_t size) override;
};
