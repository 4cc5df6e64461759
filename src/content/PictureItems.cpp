#include "content/PictureItems.h"

#include <filesystem>

#include "content/MediaHooks.h"

namespace content {

// ---------------------------------------------------------------------------------------------------------
// PictureFileItem

PictureFileItem::~PictureFileItem() { PictureFileItem::Unload(); }

bool PictureFileItem::OpenFile() {
  std::filesystem::path path;
  if (!ResolveMedia(Name(), path)) {
    ReportError(kErrCannotFindFile, Name());
    return false;
  }
  if (OpenPictureFile(path, file_, kPictureFileMode) != kPictureOk) {
    file_ = kNoPictureFile;
    ReportError(kErrCannotOpenPict, Name());
    return false;
  }
  return true;
}

void PictureFileItem::CloseFile() {
  if (file_ != kNoPictureFile) ClosePictureFile(file_);
  file_ = kNoPictureFile;
}

bool PictureFileItem::Load() {
  Unload();
  if (!HasName()) return true;
  return OpenFile();
}

void PictureFileItem::Unload() { CloseFile(); }

int16_t PictureFileItem::Draw(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x,
                              int32_t source_y, const BitMask*) {
  if (file_ == kNoPictureFile) return 0;
  return DrawPictureFile(target, file_, x, y, width, height, source_x, source_y);
}

// ---------------------------------------------------------------------------------------------------------
// PictureItem

PictureItem::~PictureItem() { PictureItem::Unload(); }

bool PictureItem::Load() {
  Unload();
  if (!HasName()) return true;
  if (!OpenFile()) return false;
  picture_ = LoadPictureFromFile(file_);
  if (!picture_) ReportError(kErrCannotLoadPict, Name());
  CloseFile();
  return picture_ != nullptr;
}

void PictureItem::Unload() {
  if (picture_) DisposePicture(picture_);
  picture_.reset();
  PictureFileItem::Unload();
}

int16_t PictureItem::Draw(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x,
                          int32_t source_y, const BitMask*) {
  if (!picture_) return 0;
  return DrawPicture(target, picture_, x, y, width, height, source_x, source_y);
}

// ---------------------------------------------------------------------------------------------------------
// CachedPictureItem

CachedPictureItem::~CachedPictureItem() { CachedPictureItem::Unload(); }

bool CachedPictureItem::Load() {
  Unload();
  if (!HasName()) return true;
  if (!OpenFile()) return false;
  PictureFrame frame;
  if (GetPictureFileFrame(file_, frame) != kPictureOk) {
    CloseFile();
    return false;
  }
  if (!bitmap_.Create(frame.width, frame.height)) {
    ReportError(kErrNoMemoryBitmap, Name());
    CloseFile();
    return false;
  }
  if (bitmap_.Begin()) {
    DrawPictureFile(bitmap_, file_, 0, 0, frame.width, frame.height, 0, 0);
    bitmap_.End();
  }
  CloseFile();
  return true;
}

void CachedPictureItem::Unload() {
  bitmap_.Destroy();
  PictureFileItem::Unload();
}

int16_t CachedPictureItem::Draw(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x,
                                int32_t source_y, const BitMask* mask) {
  if (!bitmap_.Begin()) return 0;
  // Without a mask this is the plain copy.
  bitmap_.MaskedCopyTo(target, mask, x, y, width, height, source_x, source_y);
  bitmap_.End();
  return 1;
}

std::unique_ptr<BitMask> CachedPictureItem::CaptureMask(int32_t x, int32_t y, int32_t width, int32_t height,
                                                        RgbColor key) {
  return bitmap_.CaptureMask(x, y, width, height, key);
}

// ---------------------------------------------------------------------------------------------------------
// RegionMapItem

RegionMapItem::~RegionMapItem() { RegionMapItem::Unload(); }

bool RegionMapItem::Load() {
  Unload();
  if (!HasName()) return true;
  std::filesystem::path path;
  if (!ResolveMedia(Name(), path)) {
    ReportError(kErrCannotFindFile, Name());
    return false;
  }
  base::MemBlock dib = ReadDib(path);
  if (!dib) return false;
  return map_.BuildRegionMap(std::move(dib)) != 0;
}

void RegionMapItem::Unload() { map_.Clear(); }

}  // namespace content
