#include "graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "graphics/PixelOps.h"

namespace {

// Largest bitmap side accepted (the masks' limit too).
constexpr int32_t kMaxSide = BitMask::kMaxSide;

std::unique_ptr<uint8_t[]> AllocateZeroed(size_t bytes) {
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]());
}

}  // namespace

// ---- OffscreenBitmap ----

OffscreenBitmap::OffscreenBitmap() = default;

OffscreenBitmap::~OffscreenBitmap() {
  while (NestingCount() > 0) End();
  storage_.reset();
}

int32_t OffscreenBitmap::Begin() { return NestingCount() == 0 && !storage_ ? 0 : BeginOver(buffer_); }

int32_t OffscreenBitmap::End() { return EndOver(); }

int32_t OffscreenBitmap::Create(int32_t width, int32_t height) {
  if (storage_) Destroy();
  SetPalette(&ScreenPalette);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 0;
  const PixelFormat format = DisplayPixelFormat();
  const ptrdiff_t stride = (static_cast<ptrdiff_t>(width) * BytesPerPixel(format) + 3) & ~ptrdiff_t{3};
  storage_ = AllocateZeroed(static_cast<size_t>(stride) * height);
  if (!storage_) return 0;
  width_ = width;
  height_ = height;
  buffer_ = {storage_.get(), width, height, stride, format};
  // Still begun at an outer level: the new pixels take the old ones' place.
  if (NestingCount() > 0) AttachTarget(buffer_);
  return 1;
}

void OffscreenBitmap::Destroy() {
  End();
  if (HasTarget()) DetachTarget();
  storage_.reset();
  buffer_ = {};
  width_ = height_ = 0;
}

void OffscreenBitmap::FillColor(RgbColor color) {
  if (storage_ && HasTarget()) FillRect(GetBounds(), color);
}

void OffscreenBitmap::MaskedCopyTo(Surface& target, const BitMask* mask, int32_t x, int32_t y, int32_t width,
                                   int32_t height, int32_t sourceX, int32_t sourceY) {
  if (!storage_ || !HasTarget()) return;
  if (mask == nullptr) {
    CopyTo(target, x, y, width, height, sourceX, sourceY);
    return;
  }
  if (!target.HasTarget()) return;
  CopyMaskedTo(target, x, y, width, height, sourceX, sourceY, mask);
}

std::unique_ptr<BitMask> OffscreenBitmap::CaptureMask(int32_t x, int32_t y, int32_t width, int32_t height,
                                                      RgbColor key) {
  if (!storage_) return nullptr;
  std::unique_ptr<BitMask> mask = BitMask::Create(width, height, x, y);
  if (!mask) return nullptr;
  const bool began = !HasTarget();
  if (began && !Begin()) return nullptr;
  const uint32_t keyValue = MapColor(key);
  const Point o = Origin();
  for (int32_t row = 0; row < height; ++row) {
    const int64_t dy = int64_t{y} + o.y + row;
    if (dy < 0 || dy >= height_) continue;
    for (int32_t col = 0; col < width; ++col) {
      const int64_t dx = int64_t{x} + o.x + col;
      if (dx < 0 || dx >= width_) continue;
      if (gfx::ReadPixel(buffer_, static_cast<int32_t>(dx), static_cast<int32_t>(dy)) != keyValue)
        mask->SetOpaque(col, row, true);
    }
  }
  if (began) End();
  return mask;
}

// ---- DibSurface ----

namespace {

// The section's colour table keeps the palette's colours as they are now (only their high bytes
// count), and shares its nearest-entry table.
void LoadTable(ColorPalette& table, const ColorPalette* palette) {
  if (palette != nullptr) {
    table.CopyFrom(*palette);
    return;
  }
  RgbColor black[256] = {};
  table.SetEntries(256, 0, black);
}

}  // namespace

DibSurface::DibSurface(int32_t depth) : depth_(depth) {
  LoadTable(table_, nullptr);
  SetTargetColorTable(&table_);
}

DibSurface::~DibSurface() {
  while (NestingCount() > 0) End();
  storage_.reset();
}

int32_t DibSurface::Begin() { return NestingCount() == 0 && !storage_ ? 0 : BeginOver(buffer_); }

int32_t DibSurface::End() { return EndOver(); }

void DibSurface::SetPalette(ColorPalette* palette) {
  Surface::SetPalette(palette);
  if (storage_) LoadTable(table_, palette);
}

int32_t DibSurface::Create(int32_t width, int32_t height) {
  if (storage_) {
    while (NestingCount() > 0) End();
    storage_.reset();
    buffer_ = {};
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 0;
  int32_t depth = std::min(depth_, 16);
  const int32_t display = ProbeDisplayDepth();
  if (depth == 0) depth = (display == 15 || display == 16) ? display : (display == 24 || display == 32) ? 16 : 8;
  else if (depth == 16 && display == 15) depth = 15;
  PixelFormat format;
  if (depth == 32 || !FormatForDepth(depth, format)) return 0;  // only 8, 15 and 16 are sections here
  const int32_t stride = ((width * (depth == 8 ? 8 : 16) + 31) / 32) * 4;
  storage_ = AllocateZeroed(static_cast<size_t>(stride) * height);
  if (!storage_) return 0;
  depth_ = depth;
  width_ = width;
  height_ = height;
  stride_ = stride;
  // Bottom-up: memory starts with the bottom row.
  buffer_ = {storage_.get() + static_cast<ptrdiff_t>(height - 1) * stride, width, height,
             -static_cast<ptrdiff_t>(stride), format};
  LoadTable(table_, GetPalette());
  return 1;
}

int32_t DibSurface::CopyTo(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                           int32_t sourceY) {
  if (storage_) Surface::CopyTo(target, x, y, width, height, sourceX, sourceY);
  return 1;
}

int32_t DibSurface::Describe(PixelBufferInfo& out) const {
  if (!storage_) return 0;
  out.width = width_;
  out.height = height_;
  out.stride = stride_;
  out.depth = depth_;
  out.bottomUp = 1;
  out.palette = GetPalette() != nullptr ? GetPalette()->EntriesPointer() : nullptr;
  out.pixels = storage_.get();
  return 1;
}

// A section whose colour 0 is not black (the globe palette) clears with 0xFF, its black.
void DibSurface::Clear() {
  if (!Begin()) return;
  uint8_t fill = 0;
  if (depth_ == 8 && table_.Xrgb(0) != 0) fill = 0xFF;
  std::memset(storage_.get(), fill, static_cast<size_t>(stride_) * height_);
  End();
}
