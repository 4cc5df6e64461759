// Pictures (PICT) as the rooms see them: the picture engine's eight operations over our own renderer
// (libs/movie), and the one clipped, offset draw every picture reaches a surface through.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "graphics/Geometry.h"

namespace movie {
class Picture;
}

class Surface;

// Engine statuses: 0 is success.
enum PictureStatus : int32_t {
  kPictureOk = 0,
  kPictureBadReference = -50,  // no such open picture file, or a null picture
  kPictureCannotOpen = -43,    // missing, unreadable or too large a file
  kPictureBadData = -2,        // not a picture we can draw safely (frame beyond 4096 x 4096, bad opcodes)
  kPictureNoTarget = -3,       // the surface has no pixels (not begun) or the rectangle is unusable
  kPictureTooManyFiles = -42,
};

// An open picture file; callers store kNoPictureFile when none is open.
using PictureFileRef = int32_t;
inline constexpr PictureFileRef kNoPictureFile = 0xFFFF;
// The mode value the program opens picture files with (read only).
inline constexpr int32_t kPictureFileMode = 0x20;

// A picture read completely into memory; null when there is none. Sharing keeps it alive.
using PictureHandle = std::shared_ptr<const movie::Picture>;

// The picture's size: its frame's right and bottom edges, left and top being 0.
struct PictureFrame {
  int16_t width = 0;
  int16_t height = 0;
};

// ---- The engine's picture operations ----
// The file is read and checked when it is opened, so a damaged picture fails here.
int32_t OpenPictureFile(const std::filesystem::path& name, PictureFileRef& out, int32_t mode = kPictureFileMode);
int32_t GetPictureFileFrame(PictureFileRef file, PictureFrame& out);
// Draws the whole picture scaled to dest (the surface's logical coordinates, its origin applied), inside
// the surface's clip; pixels the picture does not draw are left alone.
int32_t DrawPictureFileInto(Surface& surface, PictureFileRef file, const Rect& dest);
void ClosePictureFile(PictureFileRef file);  // ignores kNoPictureFile and unknown references
// The picture stays valid after its file is closed.
PictureHandle LoadPictureFromFile(PictureFileRef file);
int32_t GetPictureFrame(const PictureHandle& picture, PictureFrame& out);
int32_t DrawPictureInto(Surface& surface, const PictureHandle& picture, const Rect& dest);
void DisposePicture(PictureHandle& picture);

// Number of picture files open now (for leak checks in tests).
int32_t OpenPictureFileCount();

// ---- The program's drawing routine ----
// Draws the width x height part of the picture that starts at (sourceX, sourceY) with its top-left
// corner at (x, y) of the surface. 1 when the engine drew it. The caller's clip region is never changed:
// a partial draw is limited to the rectangle (x, y, width, height) for its own length only.
int16_t DrawPicture(Surface& surface, const PictureHandle& picture, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t sourceX, int32_t sourceY);
int16_t DrawPictureFile(Surface& surface, PictureFileRef file, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t sourceX, int32_t sourceY);
