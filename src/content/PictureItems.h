// The still media items: pictures drawn from an open file, from memory, or from a cached bitmap, and
// the region map used for hit testing. All of them play on the base timer.
#pragma once

#include <cstdint>
#include <memory>

#include "content/MediaItem.h"
#include "graphics/Bitmap.h"
#include "graphics/Picture.h"
#include "graphics/RegionMap.h"

namespace content {

// Error-box string ids of the picture kinds (1015 is kErrCannotFindFile).
inline constexpr int32_t kErrNoMemoryBitmap = 1016;  // "Not enough memory to load bitmap form file: %s"
inline constexpr int32_t kErrCannotOpenPict = 3006;  // "Cannot open PICT file: %s"
inline constexpr int32_t kErrCannotLoadPict = 3007;  // "Cannot load picture from file: %s"

// Keeps its picture file open and draws from it.
class PictureFileItem : public MediaItem {
 public:
  explicit PictureFileItem(int32_t id = 0) : MediaItem(id) {}
  ~PictureFileItem() override;

  bool Load() override;
  void Unload() override;
  int16_t Draw(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x, int32_t source_y,
               const BitMask* mask) override;

  PictureFileRef File() const { return file_; }

 protected:
  // Resolves the name and opens the file, reporting 1015 or 3006; true when open.
  bool OpenFile();
  void CloseFile();

  PictureFileRef file_ = kNoPictureFile;
};

// Reads the picture into memory at load time; no file stays open.
class PictureItem : public PictureFileItem {
 public:
  explicit PictureItem(int32_t id = 0) : PictureFileItem(id) {}
  ~PictureItem() override;

  bool Load() override;
  void Unload() override;
  int16_t Draw(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x, int32_t source_y,
               const BitMask* mask) override;

  const PictureHandle& Picture() const { return picture_; }

 private:
  PictureHandle picture_;
};

// Draws the picture once into an off-screen bitmap and copies from it, through a mask when given.
class CachedPictureItem : public PictureFileItem {
 public:
  explicit CachedPictureItem(int32_t id = 0) : PictureFileItem(id) {}
  ~CachedPictureItem() override;

  bool Load() override;
  void Unload() override;
  int16_t Draw(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x, int32_t source_y,
               const BitMask* mask) override;
  std::unique_ptr<BitMask> CaptureMask(int32_t x, int32_t y, int32_t width, int32_t height, RgbColor key) override;

  OffscreenBitmap& Bitmap() { return bitmap_; }

 private:
  OffscreenBitmap bitmap_;
};

// The numbered areas of an 8-bit .BMP, for hit testing; draws nothing.
class RegionMapItem : public MediaItem {
 public:
  explicit RegionMapItem(int32_t id = 0) : MediaItem(id) {}
  ~RegionMapItem() override;

  bool Load() override;
  void Unload() override;

  const RegionMap& Map() const { return map_; }
  int32_t Height() const { return map_.Height(); }
  int32_t Width() const { return map_.Width(); }

 private:
  RegionMap map_;
};

}  // namespace content
