// Place names over a globe view: read from a ".LAB" file for the tiles the last window rendering touched,
// each placed at the first of eight positions around its point that stays clear of the labels already
// placed (a half-resolution bitmap), drawn as a marker and a text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "graphics/Geometry.h"

class Surface;

namespace globe {

class GlobeRenderer;

// What the overlay needs of the renderer: its target size, globe radius, rotation matrix and the set
// of tiles its last window rendering read.
struct LabelView {
  int32_t width = 0;
  int32_t height = 0;
  int32_t radius = 0;
  double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // rows are the screen axes in planet coordinates
  // 384 bits, bit n² × face + tile; null when the renderer has no tile cache (nothing is drawn).
  const uint8_t* touched = nullptr;
  // The renderer's tiles per face side; a label file made for another n draws nothing. 0 = not checked.
  int32_t tilesPerSide = 0;
};

// A label placed by the last drawing, in drawing order.
struct PlacedLabel {
  int32_t tile = 0;
  int32_t x = 0;  // the point
  int32_t y = 0;
  int32_t left = 0;  // the text's top-left corner
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t ascent = 0;  // of the kind's font: the text's baseline is top + ascent
  uint8_t kind = 0;
  int32_t candidate = 0;  // 0..7: right, left, above, below, above right, above left, below right, below left
  std::string text;
};

// How the last drawing ended.
enum class LabelDrawEnd {
  kNothing,    // disabled, no file, no tile set or no surface
  kBadHeader,  // wrong signature, n outside 1-8 (or not the renderer's) or a short table
  kComplete,   // every touched tile's block was read
  kStopped,    // a block's offsets decreased, passed the file's end, or it was 65,536 bytes or more
};

// How a block's records ended.
enum class LabelBlockEnd {
  kEnd,           // at the block's end
  kZero,          // a length byte of 0
  kShortRecord,   // a record with L below 7
  kPastBlock,     // a record running past the block
  kUnterminated,  // a text without its zero
};
const char* LabelBlockEndText(LabelBlockEnd end);

// A label file's contents as read, for tools.
struct LabelRecord {
  uint8_t kind = 0;
  int32_t longitude = 0;   // arc minutes east
  int32_t colatitude = 0;  // arc minutes from the north pole
  bool inRange = true;     // false: skipped when drawing
  std::string text;
};
struct LabelBlock {
  int32_t tile = 0;
  int64_t start = 0;
  int32_t length = 0;
  bool readable = true;  // false: its offsets would end a frame's drawing (the listing stops there)
  LabelBlockEnd end = LabelBlockEnd::kEnd;
  std::vector<LabelRecord> records;
};

class LabelOverlay {
 public:
  static constexpr int32_t kGap = 4;
  static constexpr int32_t kMaxTilesPerSide = 8;

  LabelOverlay();
  ~LabelOverlay();
  LabelOverlay(const LabelOverlay&) = delete;
  LabelOverlay& operator=(const LabelOverlay&) = delete;

  // Media path through the content resolver; replaces any open file. False when it cannot be opened
  // (the overlay then draws nothing).
  bool Open(std::string_view mediaPath);
  bool OpenFile(const std::filesystem::path& path);
  // The file's bytes held in memory (tests and the fuzz target); replaces any open file.
  void OpenBytes(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const;

  // Kinds whose bits share a bit with the mask are drawn; 0 draws nothing.
  void Enable(int16_t mask) { mask_ = mask; }
  int16_t EnabledKinds() const { return mask_; }

  void SetSurface(Surface* surface) { surface_ = surface; }
  Surface* GetSurface() const { return surface_; }

  bool markersKinds1And5 = true;
  bool markersKind2 = true;
  RgbColor kind1Color{0, 65535, 65535};
  RgbColor kind2Color{65535, 0, 0};
  RgbColor kind5Color{0, 65535, 0};
  // Font number, style, size (font 2 is Arial, style 1 bold).
  int32_t kind1Font[3] = {2, 1, 10};
  int32_t otherFont[3] = {2, 1, 10};
  int32_t kind5Font[3] = {2, 1, 12};

  // Draws on the surface set before; the renderer's extent, matrix and touched-tile set.
  LabelDrawEnd Draw(const GlobeRenderer& renderer);
  LabelDrawEnd Draw(const LabelView& view);

  // Every block in tile order with the records drawing would take from it; n from the header.
  LabelDrawEnd List(int32_t& n, std::vector<LabelBlock>& blocks);

  // The labels the last drawing placed, and the records it dropped for want of room.
  const std::vector<PlacedLabel>& Placed() const { return placed_; }
  int32_t DroppedCount() const { return dropped_; }

 private:
  struct Record {
    uint8_t kind;
    int32_t x, y;
    const char* text;
    int32_t length;
  };

  int64_t SourceSize() const;
  // Header and offset table; kComplete when they are sound.
  LabelDrawEnd ReadTable(int32_t tilesPerSide, int32_t& n, int64_t& fileSize);
  // Tile's block into block_; false when its offsets end the frame or it cannot be read.
  bool ReadBlock(int32_t tile, int32_t tiles, int64_t fileSize, int64_t& start, int32_t& length);
  bool ReadAt(int64_t offset, int32_t count, uint8_t* out) const;
  bool PlaceLabel(const Record& r, int32_t tile, int32_t width, int32_t height);
  void SelectKindFont(uint8_t kind);
  RgbColor KindColor(uint8_t kind) const;
  bool KindHasMarker(uint8_t kind) const;

  Surface* surface_ = nullptr;
  base::ScopedFile file_;
  std::vector<uint8_t> bytes_;
  bool inMemory_ = false;
  int16_t mask_ = 0;

  // Collision bitmap: bit x of row y is bit y × bitsPerRow_ + x.
  std::vector<uint8_t> bitmap_;
  int32_t bitsPerRow_ = 0;
  int32_t rows_ = 0;

  std::vector<uint8_t> offsets_;
  std::vector<uint8_t> block_;
  std::vector<PlacedLabel> placed_;
  int32_t dropped_ = 0;
};

}  // namespace globe
