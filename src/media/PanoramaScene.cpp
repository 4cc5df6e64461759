#include "media/PanoramaScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace media {

namespace {

using namespace pano;

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }
int16_t I16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
double F64(const uint8_t* p) {
  uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = u << 8 | p[i];
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

struct Span {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// The chunk `id` among the chunks of [data, data + size); for LIST chunks (id "LIST") the one whose type
// is `type`, returned without its type.
bool FindChunk(const uint8_t* data, size_t size, uint32_t id, uint32_t type, Span& out) {
  size_t at = 0;
  while (at + 8 <= size) {
    const uint32_t cid = U32(data + at);
    const size_t len = U32(data + at + 4);
    const size_t body = at + 8;
    if (len > size - body) return false;
    if (cid == id) {
      if (id != kList) {
        out = {data + body, len};
        return true;
      }
      if (len >= 4 && U32(data + body) == type) {
        out = {data + body + 4, len - 4};
        return true;
      }
    }
    at = body + len + (len & 1);
  }
  return false;
}

bool FindList(const uint8_t* data, size_t size, uint32_t type, Span& out) {
  if (size < 12 || U32(data) != kRiff || U32(data + 8) != kFormVr) return false;
  const size_t riff = std::min<size_t>(U32(data + 4), size - 8);
  if (riff < 4) return false;
  return FindChunk(data + 12, riff - 4, kList, type, out);
}

}  // namespace

bool HotSpotMap::Parse(const uint8_t* data, size_t size) {
  Clear();
  if (size < static_cast<size_t>(kHotHeaderBytes)) return false;
  const int32_t width = I16(data + 2 * kHotWidth), height = I16(data + 2 * kHotHeight);
  const int32_t per_row = I16(data + 2 * kHotEntriesPerRow);
  const int32_t first = I16(data + 2 * kHotFirstRow), last = I16(data + 2 * kHotLastRow);
  const int32_t offset = static_cast<uint16_t>(I16(data + 2 * kHotTableOffset));
  if (width <= 0 || height <= 0 || per_row < 0) return false;
  width_ = width;
  height_ = height;
  per_row_ = per_row;
  first_row_ = first;
  last_row_ = first - 1;
  if (per_row == 0 || last < first) return true;
  const size_t table = static_cast<size_t>(kHotHeaderBytes) + static_cast<size_t>(offset);
  const size_t row_bytes = static_cast<size_t>(per_row) * kHotEntryBytes;
  if (table > size) return true;
  // Rows lie one after the other: those within the chunk are a prefix.
  const size_t fitting = (size - table) / row_bytes;
  const int32_t rows = static_cast<int32_t>(std::min<size_t>(fitting, static_cast<size_t>(last - first + 1)));
  last_row_ = first + rows - 1;
  entries_.resize(static_cast<size_t>(rows) * per_row);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const uint8_t* e = data + table + i * kHotEntryBytes;
    entries_[i] = {I16(e), I16(e + 2), I16(e + 4)};
  }
  return true;
}

int32_t HotSpotMap::At(int32_t column, int32_t row) const {
  if (Empty() || row < first_row_ || row > last_row_ || row < 0 || row >= height_) return -1;
  const Entry* e = entries_.data() + static_cast<size_t>(row - first_row_) * per_row_;
  for (int32_t i = 0; i < per_row_; ++i) {
    if (e[i].first < 0) break;
    if (e[i].number < 1 || e[i].number > 255) continue;
    if (column >= e[i].first && column <= e[i].last) return e[i].number;
  }
  return -1;
}

int32_t HotSpotMap::AtDirection(double longitude, double latitude) const {
  if (Empty() || !std::isfinite(longitude) || !std::isfinite(latitude)) return -1;
  const double c = width_ * longitude / kTwoPi;
  const double r = (height_ / 2.0) * (1.0 - latitude * 2.0 / kPi);
  const int32_t column = static_cast<int32_t>(std::clamp(c, 0.0, static_cast<double>(width_ - 1)));
  const int32_t row = static_cast<int32_t>(std::clamp(r, 0.0, static_cast<double>(height_ - 1)));
  return At(column, row);
}

bool PanoramaScene::Parse(const uint8_t* data, size_t size, uint32_t code) {
  *this = PanoramaScene();
  Span scen, chunk, hots;
  if (!data || !FindList(data, size, kListScenes, scen)) return false;
  if (!FindChunk(scen.data, scen.size, code, 0, chunk) || chunk.size < static_cast<size_t>(kSceneVertices))
    return false;
  const uint8_t* c = chunk.data;
  const size_t n = chunk.size;
  const uint32_t first = U32(c + kSceneFirstFace);
  const uint32_t v = U32(c + kSceneVertexCount);
  const uint32_t f = U32(c + kSceneFaceCount);
  const int32_t nodes = I32(c + kSceneNodeCount);
  const uint32_t path = U32(c + kSceneTilePath);
  if (v > (n - kSceneVertices) / kVertexSize || first > n || path >= n) return false;
  const uint8_t* end = static_cast<const uint8_t*>(std::memchr(c + path, 0, n - path));
  if (!end) return false;
  tile_path_.assign(reinterpret_cast<const char*>(c + path), static_cast<size_t>(end - (c + path)));
  nodes_ = std::clamp(nodes, 0, kMaxNodes);
  current_node_ = I32(c + kSceneCurrentNode);
  vertices_.resize(v);
  for (uint32_t i = 0; i < v; ++i) {
    const uint8_t* p = c + kSceneVertices + static_cast<size_t>(i) * kVertexSize;
    vertices_[i] = {F64(p), F64(p + 8), F64(p + 16)};
  }
  // A record whose own length does not fit ends the walk; one that fails its checks is left out.
  size_t at = first;
  for (uint32_t i = 0; i < f; ++i) {
    if (at + 4 > n) break;
    const size_t len = U32(c + at);
    if (len < static_cast<size_t>(kFaceCorners) || len > n - at) break;
    ++records_;
    PanoramaFace face;
    if (ParseFace(c + at, len, face)) faces_.push_back(face);
    at += len;
  }
  if (FindList(data, size, kListHotSpots, hots)) hots_.assign(hots.data, hots.data + hots.size);
  return true;
}

bool PanoramaScene::ParseFace(const uint8_t* r, size_t length, PanoramaFace& out) const {
  const int32_t m = I32(r + kFaceCornerCount);
  if (m < kMinCorners || m > kMaxCorners || length < static_cast<size_t>(FaceRecordSize(m))) return false;
  const int64_t v = static_cast<int64_t>(vertices_.size());
  out.flags = U32(r + kFaceFlags);
  out.frames = I32(r + kFaceFrames);
  out.frame = I32(r + kFaceFrame);
  out.rows_per_frame = I32(r + kFaceRowsPerFrame);
  out.duration = std::max(1, I32(r + kFaceDuration));
  out.start_tick = U32(r + kFaceStartTick);
  out.key = U32(r + kFaceKey);
  if (out.frames < 1 || out.rows_per_frame < 0 || out.rows_per_frame > kMaxTextureSide) return false;
  if (static_cast<int64_t>(out.frames) * out.rows_per_frame > kMaxTextureSide) return false;
  for (int k = 0; k < 3; ++k) {
    const uint8_t* p = r + kFaceRef + 12 * k;
    out.ref_vertex[k] = I32(p);
    out.ref_u[k] = I32(p + 4);
    out.ref_v[k] = I32(p + 8);
    if (out.ref_vertex[k] < 0 || out.ref_vertex[k] >= v) return false;
  }
  out.corner_count = m;
  for (int32_t k = 0; k < m; ++k) {
    out.corners[k] = I32(r + kFaceCorners + 4 * k);
    if (out.corners[k] < 0 || out.corners[k] >= v) return false;
  }
  return true;
}

HotSpotMap PanoramaScene::ReadHotSpots(uint32_t prefix, int32_t node) const {
  HotSpotMap map;
  Span chunk;
  if (node < 0 || node >= kMaxNodes || hots_.empty()) return map;
  if (FindChunk(hots_.data(), hots_.size(), HotSpotChunkId(prefix, node), 0, chunk)) map.Parse(chunk.data, chunk.size);
  return map;
}

void PanoramaScene::StartAnimation(PanoramaFace& f, uint32_t now) {
  f.flags = (f.flags & ~kFaceFinished) | kFaceAnimating | kFaceMarked;
  f.frame = f.Has(kFaceBackwards) ? f.frames : 1;
  f.start_tick = now;
}

void PanoramaScene::GoToNodeInScene(int32_t n, uint32_t now) {
  current_node_ = n;
  for (PanoramaFace& f : faces_) {
    if (f.Fixed()) {
      f.flags |= kFaceMarked;
      if (f.Has(kFaceAnimating)) {
        const int32_t c = (f.frame < 1 || f.frame > f.frames) ? 1 : f.frame;
        f.frame = c;
        const int64_t back = f.Has(kFaceBackwards) ? static_cast<int64_t>(c - f.frames) : static_cast<int64_t>(1 - c);
        f.start_tick = static_cast<uint32_t>(static_cast<int64_t>(now) + back * f.duration);
      }
    } else {
      f.key = KeyWithNode(f.key, n);
      f.flags |= kFaceVisible | kFaceMarked;
    }
  }
}

void PanoramaScene::MarkAll() {
  for (PanoramaFace& f : faces_) {
    if (!f.Fixed()) f.key = KeyWithNode(f.key, current_node_), f.flags |= kFaceVisible;
    f.flags |= kFaceMarked;
  }
}

bool PanoramaScene::Animate(uint32_t now) {
  bool changed = false;
  for (PanoramaFace& f : faces_) {
    if (!f.Fixed() || !f.Has(kFaceAnimating)) continue;
    // Ticks wrap: the difference as a signed count, never before the start.
    const int64_t elapsed = std::max<int64_t>(0, static_cast<int32_t>(now - f.start_tick));
    const int64_t t = elapsed / f.duration;
    const int64_t n = f.frames;
    const bool back = f.Has(kFaceBackwards);
    int64_t frame;
    if (!f.Has(kFaceLoop)) {
      frame = std::min(t, n - 1) + 1;
      if (frame == n) {
        f.flags = (f.flags & ~kFaceAnimating) | kFaceFinished;
        if (f.Has(kFacePingPong)) f.flags ^= kFaceBackwards;
      }
      if (back) frame = n - frame + 1;
    } else if (f.Has(kFacePingPong)) {
      if (n <= 1) {
        frame = 1;
      } else {
        const int64_t k = t % (2 * n - 2) + 1;
        frame = k < n ? k : 2 * n - k;
      }
    } else {
      frame = t % n + 1;
      if (back) frame = n - frame + 1;
    }
    if (frame != f.frame) {
      f.frame = static_cast<int32_t>(frame);
      f.flags |= kFaceMarked;
      changed = true;
    }
  }
  return changed;
}

int32_t PanoramaScene::TakeEvent() {
  for (PanoramaFace& f : faces_) {
    if (f.Fixed() && f.Has(kFaceFinished)) {
      f.flags &= ~kFaceFinished;
      return KeyEventCode(f.key);
    }
  }
  return -1;
}

}  // namespace media
