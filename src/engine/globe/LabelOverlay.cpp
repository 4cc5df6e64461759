/*
 * Reads a tiled label file, projects its records onto the screen and draws those that find room.
 * Both Draw overloads end in the LabelView one, which checks the header and offset table, then
 * takes the touched tiles one block at a time through parsing, projection, placing and painting.
 * List walks the same table and blocks without a surface and collects the records instead. The
 * source is either an open file or a byte vector, and ReadAt hides which. The offset table, block
 * buffer and collision bitmap are members refilled by each call, so pointers into them last only
 * until the next refill.
 */
#include "engine/globe/LabelOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "content/MediaHooks.h"
#include "engine/globe/GlobeRenderer.h"
#include "graphics/Surface.h"

namespace globe {

namespace {

constexpr char kSignature[6] = {'P', 'L', 'A', 'C', 'E', 'S'};
constexpr int32_t kHeaderSize = 10;
constexpr int64_t kMaxBlock = 65536;
// Pi / 10800, as 180 degrees hold 10800 arc minutes; a colatitude of 5400 gives pi / 2, the
// equator.
constexpr double kRadiansPerArcMinute = 0.0002908882086657213;

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// Toward zero, then held to 16 bits: saturating rather than wrapping keeps a far-off point off the window.
int32_t TruncateTo16(double v) {
  // Written as a negated comparison so that a NaN also lands here and never reaches the integer
  // cast.
  if (!(v > -32768.0)) return -32768;
  if (v > 32767.0) return 32767;
  return static_cast<int32_t>(v);
}

// Calls onRecord(kind, longitude, colatitude, text, length) for each well-formed record of a block, in file
// order, up to the block's end, a zero length or the first malformed record; how the block ended.
template <typename F>
LabelBlockEnd ForEachRecord(const uint8_t* b, int32_t length, F&& onRecord) {
  // A record is its own total size, the kind, two big-endian 16-bit angles, then text with a zero.
  // Size 7 is therefore the smallest: six fixed bytes and the zero of an empty text. The size
  // checks come before any other field is read, so no read passes the block's end.
  for (int32_t pos = 0; pos < length;) {
    const int32_t size = b[pos];
    if (size == 0) return LabelBlockEnd::kZero;
    if (size < 7) return LabelBlockEnd::kShortRecord;
    if (pos + size > length) return LabelBlockEnd::kPastBlock;
    const uint8_t* text = b + pos + 6;
    // The search stops at the record's end, so a missing zero cannot pull in the next record.
    // Bytes between the zero and the record's end are ignored.
    const void* zero = std::memchr(text, 0, static_cast<size_t>(size - 6));
    if (zero == nullptr) return LabelBlockEnd::kUnterminated;
    onRecord(b[pos + 1], Be16(b + pos + 2), Be16(b + pos + 4), reinterpret_cast<const char*>(text),
             static_cast<int32_t>(static_cast<const uint8_t*>(zero) - text));
    pos += size;
  }
  return LabelBlockEnd::kEnd;
}

// Longitude stops one minute short of 360 degrees (21600), while colatitude includes the south
// pole at 10800. Both come from unsigned 16-bit fields, so no lower bound is needed.
bool InRange(int32_t longitude, int32_t colatitude) { return longitude <= 21599 && colatitude <= 10800; }

}  // namespace

const char* LabelBlockEndText(LabelBlockEnd end) {
  switch (end) {
    case LabelBlockEnd::kEnd:
      return "end of block";
    case LabelBlockEnd::kZero:
      return "zero length";
    case LabelBlockEnd::kShortRecord:
      return "record shorter than 7 bytes";
    case LabelBlockEnd::kPastBlock:
      return "record running past the block";
    case LabelBlockEnd::kUnterminated:
      return "text without its zero";
  }
  return "";
}

LabelOverlay::LabelOverlay() = default;
LabelOverlay::~LabelOverlay() { Close(); }

bool LabelOverlay::Open(std::string_view mediaPath) {
  Close();
  std::filesystem::path path;
  if (!content::ResolveMedia(mediaPath, path)) return false;
  return OpenFile(path);
}

bool LabelOverlay::OpenFile(const std::filesystem::path& path) {
  Close();
  file_.Reset(base::FileOpen(path, base::kFileRead | base::kFileDenyWrite));
  return file_.IsOpen();
}

void LabelOverlay::OpenBytes(std::vector<uint8_t> bytes) {
  Close();
  bytes_ = std::move(bytes);
  // A separate flag rather than a test for bytes: an empty vector still counts as open, and
  // drawing then ends with kBadHeader instead of kNothing.
  inMemory_ = true;
}

void LabelOverlay::Close() {
  file_.Reset();
  bytes_.clear();
  bytes_.shrink_to_fit();
  inMemory_ = false;
}

bool LabelOverlay::IsOpen() const { return inMemory_ || file_.IsOpen(); }

int64_t LabelOverlay::SourceSize() const {
  if (inMemory_) return static_cast<int64_t>(bytes_.size());
  return base::FileSize(file_.Get());
}

bool LabelOverlay::ReadAt(int64_t offset, int32_t count, uint8_t* out) const {
  // An empty block succeeds here without touching the output pointer, which may be null for an
  // empty vector.
  if (count <= 0) return true;
  if (inMemory_) {
    if (offset < 0 || offset + count > static_cast<int64_t>(bytes_.size())) return false;
    std::memcpy(out, bytes_.data() + offset, static_cast<size_t>(count));
    return true;
  }
  if (base::FileSeek(file_.Get(), base::kSeekStart, offset) != offset) return false;
  // A short read counts as failure, so callers get either every byte asked for or false.
  return base::FileRead(file_.Get(), count, out) == count;
}

RgbColor LabelOverlay::KindColor(uint8_t kind) const {
  switch (kind) {
    case 1:
      return kind1Color;
    case 2:
      return kind2Color;
    case 5:
      return kind5Color;
    default:
      // Kinds are matched whole here but by bits in the mask, so a kind such as 3 can be drawn; it
      // gets black text and no marker.
      return RgbColor{0, 0, 0};
  }
}

bool LabelOverlay::KindHasMarker(uint8_t kind) const {
  if (kind == 1 || kind == 5) return markersKinds1And5;
  if (kind == 2) return markersKind2;
  return false;
}

void LabelOverlay::SelectKindFont(uint8_t kind) {
  const int32_t* f = kind == 1 ? kind1Font : kind == 5 ? kind5Font : otherFont;
  surface_->SetFont(f[0], f[1], f[2]);
}

// Tries the candidates in order and claims the first free one. The font must be selected before
// measuring, since both the text size and the metrics depend on it.
bool LabelOverlay::PlaceLabel(const Record& r, int32_t tile, int32_t width, int32_t height) {
  SelectKindFont(r.kind);
  int32_t w = 0;
  int16_t h16 = 0;
  surface_->MeasureText(r.text, w, h16);
  const int32_t h = h16;
  FontMetrics fm;
  surface_->GetFontMetrics(fm);
  const int32_t g = kGap;
  // Offsets from the point to the text's top. With h 16, descent 3 and internal leading 3, above
  // is 3 - 4 - 16 = -17 and below is 4 - 3 = 1: the descent and leading strips may eat into the
  // gap.
  const int32_t above = fm.descent - g - h;
  const int32_t below = g - fm.internalLeading;
  const int32_t candidates[8][2] = {{g, -(h / 2)}, {-w - g, -(h / 2)}, {-(w / 2), above}, {-(w / 2), below},
                                    {0, above},    {-w, above},        {0, below},        {-w, below}};
  for (int32_t c = 0; c < 8; ++c) {
    const int32_t left = r.x + candidates[c][0];
    const int32_t top = r.y + candidates[c][1];
    const int32_t il = std::max(left, 0);
    const int32_t it = std::max(top, 0);
    const int32_t ir = std::min(left + w, width);
    const int32_t ib = std::min(top + h, height);
    // Only a candidate with nothing inside the window is skipped; a partly visible one is allowed
    // and claims just its visible part. A text measured with zero width or height fails all eight.
    if (ir <= il || ib <= it) continue;
    // Starts round down and ends round up, so every pixel is covered: columns 5 to 9 (end 10)
    // become cells 2 to 4. The end never exceeds bitsPerRow_, so a label cannot spill into the
    // next row's bits.
    const int32_t hl = il / 2, ht = it / 2, hr = (ir + 1) / 2, hb = (ib + 1) / 2;
    bool clear = true;
    for (int32_t y = ht; y < hb && clear; ++y) {
      const int32_t row = y * bitsPerRow_;
      for (int32_t x = hl; x < hr; ++x) {
        const int32_t bit = row + x;
        if (bitmap_[static_cast<size_t>(bit >> 3)] & (1u << (bit & 7))) {
          clear = false;
          break;
        }
      }
    }
    if (!clear) continue;
    // Bits are set only after the whole rectangle proved clear, so a rejected candidate leaves no
    // trace.
    for (int32_t y = ht; y < hb; ++y) {
      const int32_t row = y * bitsPerRow_;
      for (int32_t x = hl; x < hr; ++x) {
        const int32_t bit = row + x;
        bitmap_[static_cast<size_t>(bit >> 3)] |= static_cast<uint8_t>(1u << (bit & 7));
      }
    }
    PlacedLabel p;
    p.tile = tile;
    p.x = r.x;
    p.y = r.y;
    p.left = left;
    p.top = top;
    p.width = w;
    p.height = h;
    p.ascent = fm.ascent;
    p.kind = r.kind;
    p.candidate = c;
    // Copied because r.text points into block_, which the next tile overwrites.
    p.text.assign(r.text, static_cast<size_t>(r.length));
    placed_.push_back(std::move(p));
    return true;
  }
  return false;
}

LabelDrawEnd LabelOverlay::ReadTable(int32_t tilesPerSide, int32_t& n, int64_t& fileSize) {
  // The 10-byte header and the first 4-byte offset are read together; the remaining offsets follow
  // once n is known.
  uint8_t head[14];
  if (!ReadAt(0, 14, head) || std::memcmp(head, kSignature, 6) != 0) return LabelDrawEnd::kBadHeader;
  n = static_cast<int16_t>(Be16(head + 6));
  // The bound is checked before n sizes anything: at most 6 * 8 * 8 = 384 tiles, a table of 1536
  // bytes.
  if (n < 1 || n > kMaxTilesPerSide) return LabelDrawEnd::kBadHeader;
  if (tilesPerSide != 0 && n != tilesPerSide) return LabelDrawEnd::kBadHeader;
  const int32_t tiles = 6 * n * n;
  offsets_.resize(static_cast<size_t>(4 * tiles));
  std::memcpy(offsets_.data(), head + kHeaderSize, 4);
  if (!ReadAt(14, 4 * tiles - 4, offsets_.data() + 4)) return LabelDrawEnd::kBadHeader;
  fileSize = SourceSize();
  if (fileSize < 0) return LabelDrawEnd::kBadHeader;
  return LabelDrawEnd::kComplete;
}

bool LabelOverlay::ReadBlock(int32_t tile, int32_t tiles, int64_t fileSize, int64_t& start, int32_t& length) {
  start = Be32(offsets_.data() + 4 * tile);
  // A block has no stored length; it ends where the next tile's starts, or at the file's end for
  // the last tile. Offsets 1600 and 1650 give 50 bytes, and equal offsets an empty block.
  const int64_t end = tile == tiles - 1 ? fileSize : static_cast<int64_t>(Be32(offsets_.data() + 4 * (tile + 1)));
  if (start > fileSize || end > fileSize || end < start || end - start >= kMaxBlock) return false;
  length = static_cast<int32_t>(end - start);
  block_.resize(static_cast<size_t>(length));
  return ReadAt(start, length, block_.data());
}

LabelDrawEnd LabelOverlay::List(int32_t& n, std::vector<LabelBlock>& blocks) {
  blocks.clear();
  n = 0;
  if (!IsOpen()) return LabelDrawEnd::kNothing;
  int64_t fileSize = 0;
  const LabelDrawEnd table = ReadTable(0, n, fileSize);
  if (table != LabelDrawEnd::kComplete) return table;
  const int32_t tiles = 6 * n * n;
  for (int32_t t = 0; t < tiles; ++t) {
    LabelBlock block;
    block.tile = t;
    int64_t start = 0;
    int32_t length = 0;
    if (!ReadBlock(t, tiles, fileSize, start, length)) {
      block.start = Be32(offsets_.data() + 4 * t);
      block.readable = false;
      blocks.push_back(std::move(block));
      return LabelDrawEnd::kStopped;
    }
    block.start = start;
    block.length = length;
    block.end = ForEachRecord(block_.data(), length,
                              [&](uint8_t kind, int32_t lon, int32_t colat, const char* text, int32_t size) {
                                LabelRecord r;
                                r.kind = kind;
                                r.longitude = lon;
                                r.colatitude = colat;
                                // Out-of-range records are kept and flagged here, whereas Draw
                                // leaves them out.
                                r.inRange = InRange(lon, colat);
                                r.text.assign(text, static_cast<size_t>(size));
                                block.records.push_back(std::move(r));
                              });
    blocks.push_back(std::move(block));
  }
  return LabelDrawEnd::kComplete;
}

LabelDrawEnd LabelOverlay::Draw(const GlobeRenderer& renderer) {
  LabelView view;
  view.width = renderer.Width();
  view.height = renderer.Height();
  view.radius = renderer.Radius();
  std::memcpy(view.matrix, renderer.Matrix(), sizeof view.matrix);
  view.touched = renderer.TouchedTiles();
  view.tilesPerSide = renderer.TilesPerSide();
  return Draw(view);
}

LabelDrawEnd LabelOverlay::Draw(const LabelView& view) {
  // Cleared before the early returns, so a call that draws nothing also leaves no labels from the
  // previous one.
  placed_.clear();
  dropped_ = 0;
  if (mask_ == 0 || view.touched == nullptr || surface_ == nullptr || !IsOpen()) return LabelDrawEnd::kNothing;
  if (view.width <= 0 || view.height <= 0) return LabelDrawEnd::kNothing;

  int32_t n = 0;
  int64_t fileSize = 0;
  const LabelDrawEnd table = ReadTable(view.tilesPerSide, n, fileSize);
  if (table != LabelDrawEnd::kComplete) return table;
  const int32_t tiles = 6 * n * n;

  const int32_t width = view.width, height = view.height;
  bitsPerRow_ = (width + 1) / 2;
  rows_ = (height + 1) / 2;
  // Rows are packed without padding, and only the total is rounded up to bytes: a 641 x 481 window
  // has 321 x 241 = 77361 cells in 9671 bytes.
  bitmap_.assign(static_cast<size_t>((static_cast<int64_t>(bitsPerRow_) * rows_ + 7) / 8), 0);

  const int32_t began = surface_->Begin();
  LabelDrawEnd result = LabelDrawEnd::kComplete;
  const double* m = view.matrix;
  const double radius = view.radius;
  std::vector<Record> records;
  // Tiles run from last to first, and earlier placements keep their room, so the order decides
  // which labels survive when space is short.
  for (int32_t t = tiles - 1; t >= 0; --t) {
    if (!((view.touched[t >> 3] >> (t & 7)) & 1)) continue;
    int64_t start = 0;
    int32_t length = 0;
    if (!ReadBlock(t, tiles, fileSize, start, length)) {
      // Labels of the tiles already handled stay drawn, and leaving by break still reaches the End
      // call below.
      result = LabelDrawEnd::kStopped;
      break;
    }
    if (length == 0) continue;

    records.clear();
    ForEachRecord(block_.data(), length, [&](uint8_t kind, int32_t lon, int32_t colat, const char* text, int32_t size) {
      // A bit test, not equality: mask 1 also lets kind 5 through, as 5 is 4 + 1.
      if (!InRange(lon, colat) || (kind & mask_) == 0) return;
      const double c = colat * kRadiansPerArcMinute, l = lon * kRadiansPerArcMinute;
      const double px = radius * std::sin(c) * std::cos(l), py = radius * std::sin(c) * std::sin(l),
                   pz = radius * std::cos(c);
      // Depth along the view axis; a negative value is the far side of the globe. It is tested
      // first, so hidden points skip the rest of the projection.
      const double sz = m[6] * px + m[7] * py + m[8] * pz;
      if (!(sz >= 0)) return;
      const double sx = m[0] * px + m[1] * py + m[2] * pz;
      const double sy = m[3] * px + m[4] * py + m[5] * pz;
      // In a window 640 wide, a point at the view centre gives 320 - 0.5, cut to 319. Values
      // between -1 and 0 become 0 and so count as inside.
      const int32_t x = TruncateTo16(width / 2 + sx - 0.5);
      const int32_t y = TruncateTo16(height / 2 - sy - 0.5);
      if (x < 0 || x >= width || y < 0 || y >= height) return;
      records.push_back(Record{kind, x, y, text, size});
    });

    const size_t first = placed_.size();
    for (const Record& r : records) {
      if (!PlaceLabel(r, t, width, height)) ++dropped_;
    }
    // Markers and texts wait until the whole tile is placed, so none of its markers can cover its
    // own texts.
    for (size_t i = first; i < placed_.size(); ++i) {
      const PlacedLabel& p = placed_[i];
      if (KindHasMarker(p.kind)) surface_->FillEllipse(Rect{p.x - 4, p.y - 4, p.x + 5, p.y + 5}, KindColor(p.kind));
    }
    for (size_t i = first; i < placed_.size(); ++i) {
      const PlacedLabel& p = placed_[i];
      // Selected again because placing left the font of whichever record was measured last.
      SelectKindFont(p.kind);
      surface_->DrawText(p.left, p.top + p.ascent, p.text.data(), static_cast<int32_t>(p.text.size()),
                         KindColor(p.kind));
    }
  }
  if (began) surface_->End();
  return result;
}

}  // namespace globe
