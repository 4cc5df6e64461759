#include "graphics/Palette.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace gfxdata {
extern const uint8_t kScreenPaletteRgb[256][3];
extern const uint8_t kScreenCubeMap[216];
}  // namespace gfxdata

// Exact nearest-entry search made fast: the colour cube is cut into 16 x 16 x 16 cells, and each cell
// keeps only the entries that can be nearest to some colour inside it (an entry whose closest possible
// distance to the cell exceeds another entry's farthest distance never wins). A small direct-mapped
// cache in front catches the handful of colours a screen uses.
class ColorMatcher {
 public:
  explicit ColorMatcher(const uint32_t* xrgb) {
    for (int i = 0; i < 256; ++i) {
      r_[i] = (xrgb[i] >> 16) & 255;
      g_[i] = (xrgb[i] >> 8) & 255;
      b_[i] = xrgb[i] & 255;
    }
    starts_.resize(kCells + 1);
    std::vector<int32_t> minD(256);
    for (int cell = 0; cell < kCells; ++cell) {
      int cr = (cell >> 8) << 4, cg = ((cell >> 4) & 15) << 4, cb = (cell & 15) << 4;
      int32_t bestMax = INT32_MAX;
      for (int i = 0; i < 256; ++i) {
        minD[i] = AxisMin(r_[i], cr) + AxisMin(g_[i], cg) + AxisMin(b_[i], cb);
        bestMax = std::min(bestMax, AxisMax(r_[i], cr) + AxisMax(g_[i], cg) + AxisMax(b_[i], cb));
      }
      starts_[cell] = static_cast<uint32_t>(candidates_.size());
      for (int i = 0; i < 256; ++i)
        if (minD[i] <= bestMax) candidates_.push_back(static_cast<uint8_t>(i));
    }
    starts_[kCells] = static_cast<uint32_t>(candidates_.size());
    cacheKey_.fill(0xFFFFFFFFu);
  }

  uint8_t Nearest(uint8_t r, uint8_t g, uint8_t b) {
    uint32_t key = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    uint32_t slot = (key * 2654435761u) >> (32 - kCacheBits);
    if (cacheKey_[slot] == key) return cacheValue_[slot];
    int cell = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
    int32_t best = INT32_MAX;
    uint8_t bestIndex = 0;
    for (uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k) {
      uint8_t i = candidates_[k];  // ascending, so strict < keeps ties on the lower index
      int32_t dr = r - r_[i], dg = g - g_[i], db = b - b_[i];
      int32_t d = dr * dr + dg * dg + db * db;
      if (d < best) {
        best = d;
        bestIndex = i;
      }
    }
    cacheKey_[slot] = key;
    cacheValue_[slot] = bestIndex;
    return bestIndex;
  }

 private:
  static constexpr int kCells = 16 * 16 * 16;
  static constexpr int kCacheBits = 12;
  static int32_t AxisMin(int32_t v, int32_t lo) {
    int32_t hi = lo + 15;
    int32_t d = v < lo ? lo - v : (v > hi ? v - hi : 0);
    return d * d;
  }
  static int32_t AxisMax(int32_t v, int32_t lo) {
    int32_t d = std::max(std::abs(v - lo), std::abs(v - (lo + 15)));
    return d * d;
  }
  int32_t r_[256], g_[256], b_[256];
  std::vector<uint32_t> starts_;
  std::vector<uint8_t> candidates_;
  std::array<uint32_t, 1 << kCacheBits> cacheKey_;
  std::array<uint8_t, 1 << kCacheBits> cacheValue_{};
};

ColorPalette::ColorPalette() {
  block_.entries[255] = kWhite;
  EntriesChanged();
}

ColorPalette::~ColorPalette() = default;

void ColorPalette::EntriesChanged() {
  for (int i = 0; i < 256; ++i) {
    const RgbColor& c = block_.entries[i];
    xrgb_[i] = (uint32_t{c.R8()} << 16) | (uint32_t{c.G8()} << 8) | c.B8();
  }
  ++generation_;
  matcher_.reset();
}

void ColorPalette::SetEntries(int32_t count, int32_t first, const RgbColor* source) {
  if (first < 0 || first >= 256 || count < 0 || first + count > 256 || source == nullptr) return;
  if (count == 0) return;
  std::copy(source, source + count, block_.entries + first);
  EntriesChanged();
}

void ColorPalette::GetEntries(int32_t count, int32_t first, RgbColor* destination) const {
  if (first < 0 || first >= 256 || count < 0 || first + count > 256 || destination == nullptr) return;
  std::copy(block_.entries + first, block_.entries + first + count, destination);
}

void ColorPalette::SetCubeMap(const uint8_t* map216) {
  if (map216 != nullptr) std::memcpy(block_.cubeMap, map216, sizeof block_.cubeMap);
}

void ColorPalette::CopyFrom(const ColorPalette& other) {
  if (&other == this) return;
  block_ = other.block_;
  EntriesChanged();
  if (!other.matcher_) other.matcher_ = std::make_shared<ColorMatcher>(other.xrgb_);
  matcher_ = other.matcher_;
}

int32_t ColorPalette::BuildGdiPalette() {
  gdiBuilt_ = true;
  if (!matcher_) matcher_ = std::make_shared<ColorMatcher>(xrgb_);
  return 1;
}

uint8_t ColorPalette::NearestIndex(uint8_t r, uint8_t g, uint8_t b) const {
  if (!matcher_) matcher_ = std::make_shared<ColorMatcher>(xrgb_);
  return matcher_->Nearest(r, g, b);
}

ColorPalette ScreenPalette;
ColorPalette GlobePalette;

namespace {

std::array<RgbColor, 256> MakeScreenTable() {
  std::array<RgbColor, 256> t{};
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = gfxdata::kScreenPaletteRgb[i];
    t[i] = RgbColor::From8(e[0], e[1], e[2]);
  }
  return t;
}

// Six-level cube without black (entries 0-214), four ramps of ten, then black.
std::array<RgbColor, 256> MakeGlobeTable() {
  static constexpr uint8_t kLevels[6] = {0xFF, 0xD2, 0xA5, 0x78, 0x4B, 0x00};
  static constexpr uint8_t kRamp[10] = {0xF0, 0xE1, 0xC3, 0xB4, 0x96, 0x87, 0x69, 0x5A, 0x3C, 0x2D};
  std::array<RgbColor, 256> t{};
  for (int i = 0; i < 215; ++i) t[i] = RgbColor::From8(kLevels[i / 36], kLevels[(i / 6) % 6], kLevels[i % 6]);
  for (int k = 0; k < 10; ++k) {
    t[215 + k] = RgbColor::From8(kRamp[k], 0, 0);
    t[225 + k] = RgbColor::From8(0, kRamp[k], 0);
    t[235 + k] = RgbColor::From8(0, 0, kRamp[k]);
    t[245 + k] = RgbColor::From8(kRamp[k], kRamp[k], kRamp[k]);
  }
  t[255] = kBlack;
  return t;
}

int32_t g_displayDepth = 32;

}  // namespace

const RgbColor* ScreenPaletteTable() {
  static const std::array<RgbColor, 256> table = MakeScreenTable();
  return table.data();
}

const uint8_t* ScreenCubeMapTable() { return gfxdata::kScreenCubeMap; }

const RgbColor* GlobePaletteTable() {
  static const std::array<RgbColor, 256> table = MakeGlobeTable();
  return table.data();
}

// The static colours of an 8-bit display are taken from the table as it stands: the emulated display
// has no other system palette to read them from.
int32_t LoadPalettes() {
  ScreenPalette.SetEntries(256, 0, ScreenPaletteTable());
  ScreenPalette.SetCubeMap(ScreenCubeMapTable());
  if (!ScreenPalette.BuildGdiPalette()) return 0;
  GlobePalette.SetEntries(256, 0, GlobePaletteTable());
  // Drawing into the globe section matches against this table too.
  GlobePalette.BuildGdiPalette();
  if (ProbeDisplayDepth() <= 8) FlushSystemPalette();
  return 1;
}

void FlushSystemPalette() {}

void SetDisplayDepth(int32_t depth) {
  if (depth == 8 || depth == 15 || depth == 16 || depth == 32) g_displayDepth = depth;
}

int32_t ProbeDisplayDepth() { return g_displayDepth; }

bool DisplayIs15Bit() { return g_displayDepth == 15; }

PixelFormat DisplayPixelFormat() {
  switch (g_displayDepth) {
    case 8:
      return PixelFormat::kIndexed8;
    case 15:
      return PixelFormat::kRgb555;
    case 16:
      return PixelFormat::kRgb565;
    default:
      return PixelFormat::kXrgb8888;
  }
}
