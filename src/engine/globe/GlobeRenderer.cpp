#include "engine/globe/GlobeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/globe/GridOverlay.h"
#include "engine/globe/LabelOverlay.h"

namespace globe {

namespace {

constexpr double kRoot2 = 1.414213562373;

// Component sums wrap as 32-bit values: bits 16..31 are all that is kept, so wrapping changes nothing.
inline int32_t Component(uint32_t sum) { return static_cast<int16_t>(static_cast<uint16_t>(sum >> 16)); }
inline uint32_t U(int64_t v) { return static_cast<uint32_t>(v); }
inline int32_t Half(int32_t k) { return k >> 1; }  // floor(k / 2)

// The row and column components of a fixed face.
inline void FaceComponents(int32_t face, int32_t x, int32_t y, int32_t z, int32_t& row, int32_t& col) {
  if (face < 2) {
    row = x;
    col = y;
  } else if (face < 4) {
    row = z;
    col = y;
  } else {
    row = z;
    col = x;
  }
}

// One quadrant's writer: keeps its tile until the key changes.
struct Writer {
  TileCache* cache;
  int32_t n;
  int32_t half;  // f / 2
  int32_t last;  // f - 1
  int32_t key = -1;
  const uint8_t* tile = nullptr;

  inline uint8_t Texel(int32_t face, int32_t row, int32_t col) {
    row += half;
    col += half;
    row = row < 0 ? 0 : (row > last ? last : row);
    col = col < 0 ? 0 : (col > last ? last : col);
    const int32_t k = ((((row >> 8) * n + (col >> 8)) & 255) << 8) + face;
    if (k != key) {
      tile = cache->Acquire(k, key);
      key = k;
    }
    return tile[((row & 255) << 8) + (col & 255)];
  }
  inline uint8_t Sample(int32_t x, int32_t y, int32_t z) {
    const FaceSample s = SelectFace(x, y, z);
    return Texel(s.face, s.row, s.col);
  }
};

int64_t FloorSqrt(double v) { return v > 0 ? static_cast<int64_t>(std::floor(std::sqrt(v))) : 0; }

}  // namespace

int32_t TexelKeyForDirection(double x, double y, double z, int32_t tilesPerSide, int32_t& offset) {
  offset = 0;
  const double length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0) || tilesPerSide < 1 || tilesPerSide > kMaxTilesPerSide) return -1;
  const int32_t f = kTileSide * tilesPerSide;
  const double span = std::floor(f * kRoot2) / 2 / length;
  auto c = [&](double v) { return static_cast<int32_t>(std::floor(v * span + 0.5)); };
  return SampleKey(SelectFace(c(x), c(y), c(z)), tilesPerSide, offset);
}

int32_t TileForDirection(double x, double y, double z, int32_t tilesPerSide) {
  int32_t offset = 0;
  const int32_t key = TexelKeyForDirection(x, y, z, tilesPerSide, offset);
  if (key < 0) return 0;
  return tilesPerSide * tilesPerSide * (key & 255) + (key >> 8);
}

void CircleTable(int32_t radius, int32_t* out) {
  int32_t k = radius, e = -4 * radius, i = 0, lastK = 0, lastI = 0;
  bool wrote = false;
  while (k > i) {
    e += 8 * i + 8;
    out[i] = k;
    out[k] = i;
    lastK = k;
    lastI = i;
    wrote = true;
    if (e > 0) {
      e -= 8 * k;
      e += 4;
      --k;
    }
    ++i;
  }
  if (wrote && lastK - lastI > 1) out[i] = i;
}

namespace {

int64_t ISqrt(int64_t v) {
  if (v <= 0) return 0;
  auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

}  // namespace

// Entry x is, up to the octant (the last i whose k exceeds it), the largest k with x(x+1) + k² <= N² + N;
// beyond it, the last i that wrote x, or x itself where the closing step wrote it.
void CircleTableRange(int32_t radius, int32_t from, int32_t to, int32_t* out) {
  const int64_t r2 = int64_t{radius} * radius + radius;
  // Last i with 2i² + 3i + 1 <= N² + N.
  int64_t imax = (ISqrt(8 * r2 + 1) - 3) / 4;
  while (imax > 0 && 2 * imax * imax + 3 * imax + 1 > r2) --imax;
  while (2 * (imax + 1) * (imax + 1) + 3 * (imax + 1) + 1 <= r2) ++imax;
  int64_t x = from;
  if (x <= imax) {
    int64_t k = ISqrt(r2 - x * (x + 1));
    for (; x <= to && x <= imax; ++x) {
      const int64_t rest = r2 - x * (x + 1);
      while (k * k > rest) --k;
      out[x - from] = static_cast<int32_t>(k);
    }
  }
  if (x > to) return;
  int64_t i = (ISqrt(4 * (r2 - x * x) + 1) - 1) / 2;
  for (; x <= to; ++x) {
    const int64_t rest = r2 - x * x;
    while (i > 0 && i * (i + 1) > rest) --i;
    const int64_t at = std::min(i, imax);
    out[x - from] = static_cast<int32_t>((x + 1) * (x + 1) > r2 - at * (at + 1) ? at : x);
  }
}

GlobeRenderer::GlobeRenderer() { ComputeMatrix(); }
GlobeRenderer::GlobeRenderer(std::unique_ptr<GridOverlay> grid) : grid_(std::move(grid)) { ComputeMatrix(); }
GlobeRenderer::GlobeRenderer(std::unique_ptr<GridOverlay> grid, std::unique_ptr<LabelOverlay> labels)
    : grid_(std::move(grid)), labels_(std::move(labels)) {
  ComputeMatrix();
}
GlobeRenderer::~GlobeRenderer() = default;

int32_t GlobeRenderer::OpenMap(std::string_view mediaPath) {
  if (!map_) map_ = std::make_unique<CubeMapFile>();
  return FinishOpen(map_->Open(mediaPath));
}

int32_t GlobeRenderer::OpenMapFile(const std::filesystem::path& path) {
  if (!map_) map_ = std::make_unique<CubeMapFile>();
  return FinishOpen(map_->OpenFile(path));
}

int32_t GlobeRenderer::OpenMapBytes(std::vector<uint8_t> bytes) {
  if (!map_) map_ = std::make_unique<CubeMapFile>();
  return FinishOpen(map_->OpenBytes(std::move(bytes)));
}

int32_t GlobeRenderer::FinishOpen(int32_t n) {
  if (n < 1) {
    map_.reset();
    cache_.reset();
    n_ = faceSize_ = 0;
    return 2;
  }
  if (!cache_) cache_ = std::make_unique<TileCache>();
  cache_->minimumTiles = minimumTiles;
  cache_->spareTiles = spareTiles;
  cache_->allocationLimit = allocationLimit;
  cache_->SetTilesPerFace(n * n);
  CubeMapFile* map = map_.get();
  cache_->SetDecoder([map](int32_t key, uint8_t* out) { map->DecodeTile(key, out); });
  if (!cache_->Prepare()) {
    map_.reset();
    cache_.reset();
    n_ = faceSize_ = 0;
    return 1;
  }
  n_ = n;
  faceSize_ = kTileSide * n;
  return 0;
}

bool GlobeRenderer::IsReady() const { return cache_ && cache_->Ready() && map_ && map_->IsOpen(); }

bool GlobeRenderer::SetView(double longitude, double colatitude, double roll, int32_t radius) {
  if (radius < 1) return false;
  longitude_ = longitude;
  colatitude_ = colatitude;
  roll_ = roll;
  radius_ = radius;
  ComputeMatrix();
  return true;
}

void GlobeRenderer::GetView(double& longitude, double& colatitude, double& roll, int32_t& radius) const {
  longitude = longitude_;
  colatitude = colatitude_;
  roll = roll_;
  radius = radius_;
}

void GlobeRenderer::ComputeMatrix() {
  const double sf = std::sin(longitude_), cf = std::cos(longitude_);
  const double st = std::sin(colatitude_), ct = std::cos(colatitude_);
  const double sp = std::sin(roll_), cp = std::cos(roll_);
  m_[0] = -(sp * ct * cf + cp * sf);
  m_[1] = cp * cf - ct * sp * sf;
  m_[2] = sp * st;
  m_[3] = sp * sf - cf * ct * cp;
  m_[4] = -(ct * cp * sf + sp * cf);
  m_[5] = cp * st;
  m_[6] = cf * st;
  m_[7] = sf * st;
  m_[8] = ct;
}

double GlobeRenderer::Scale(int32_t radius) const {
  return (std::floor(faceSize_ * kRoot2) * 65536.0) / (2.0 * radius);
}

void GlobeRenderer::SetTarget(const PixelBufferInfo& target) { target_ = target; }

void GlobeRenderer::Extent(int32_t& width, int32_t& height, int32_t& radius) const {
  width = target_.width;
  height = target_.height;
  radius = radius_;
}

void GlobeRenderer::DrawOverlays(Surface& surface) {
  if (grid_ && grid_->Enabled()) {
    grid_->SetSurface(&surface);
    grid_->Draw(*this);
  }
  if (labels_ && labels_->EnabledKinds() != 0) {
    labels_->SetSurface(&surface);
    labels_->Draw(*this);
  }
}

void GlobeRenderer::RenderWindow() {
  if (!IsReady() || !target_.pixels || target_.depth != 8 || target_.width < 1 || target_.height < 1) return;
  TileCache& cache = *cache_;
  cache.ClearTouched();
  const double s = Scale(radius_);
  for (int32_t q = 0; q < 9; ++q) k_[q] = static_cast<int32_t>(m_[q] * s);
  const int32_t* K = k_;
  const int32_t W = target_.width, H = target_.height;
  // Odd sizes are sampled as the next even size; what falls outside is dropped.
  const int32_t v = (W + (W & 1) - 1) / 2, c = (H + (H & 1) - 1) / 2;
  const int64_t stride = target_.stride;
  uint8_t* const pixels = target_.pixels;
  auto rowPointer = [&](int32_t row) -> uint8_t* {
    if (row < 0 || row >= H) return nullptr;
    return pixels + (target_.bottomUp ? H - 1 - row : row) * stride;
  };

  // Single-face test on the window's corners.
  int32_t face = -1;
  {
    const int64_t rr = static_cast<int16_t>(static_cast<uint16_t>(2 * int64_t{radius_})) / 2;
    const int64_t w = FloorSqrt(static_cast<double>(rr * rr - int64_t{v} * v - int64_t{c} * c));
    bool same = true;
    for (int32_t corner = 0; corner < 4 && same; ++corner) {
      const int64_t x = corner & 1 ? -v : v, y = corner & 2 ? -c : c;
      auto comp = [&](int32_t a, int32_t b, int32_t z) { return Component(U(K[a] * x + K[b] * y + K[z] * w)); };
      const int32_t f = SelectFace(comp(0, 3, 6), comp(1, 4, 7), comp(2, 5, 8)).face;
      if (corner == 0) face = f;
      same = f == face;
    }
    if (!same) face = -1;
  }

  Writer writers[4] = {{&cache, n_, faceSize_ / 2, faceSize_ - 1},
                       {&cache, n_, faceSize_ / 2, faceSize_ - 1},
                       {&cache, n_, faceSize_ / 2, faceSize_ - 1},
                       {&cache, n_, faceSize_ / 2, faceSize_ - 1}};
  const int64_t Rm = (2 * int64_t{std::min(radius_, 1 << 30)} - 1) / 2;
  const int32_t colRight = v + 1, colLeft = v;

  for (int32_t j0 = 0; j0 <= c; j0 += kBlock) {
    for (int32_t i0 = 0; i0 <= v; i0 += kBlock) {
      const int32_t ni = std::min(kBlock, v - i0 + 1), nj = std::min(kBlock, c - j0 + 1);
      const double ri = i0 + 0.5, rj = j0 + 0.5, rm = static_cast<double>(Rm) + 0.5;
      int64_t z = FloorSqrt(rm * rm - ri * ri - rj * rj + 0.5);
      int64_t E = 2 * (z * (z - 1) + int64_t{i0} * (i0 + 1) + int64_t{j0} * (j0 + 1) - Rm * (Rm + 1)) + 1;
      // x terms (per component) at the pixel's i, y terms at j, z terms (with the rounding constant) at z.
      uint32_t ax = U(int64_t{K[0]} * i0 + Half(K[0])), ay = U(int64_t{K[1]} * i0 + Half(K[1])),
               az = U(int64_t{K[2]} * i0 + Half(K[2]));
      uint32_t bx = U(int64_t{K[3]} * j0 + Half(K[3])), by = U(int64_t{K[4]} * j0 + Half(K[4])),
               bz = U(int64_t{K[5]} * j0 + Half(K[5]));
      uint32_t cx = U(K[6] * z + Half(K[6]) + 32768), cy = U(K[7] * z + Half(K[7]) + 32768),
               cz = U(K[8] * z + Half(K[8]) + 32768);
      const uint32_t kx0 = U(K[0]), ky0 = U(K[1]), kz0 = U(K[2]);
      const uint32_t kx1 = U(K[6]), ky1 = U(K[7]), kz1 = U(K[8]);
      auto depthDown = [&] {
        while (E > 0 && z > 0) {
          E += 4 - 4 * z;
          --z;
          cx -= kx1;
          cy -= ky1;
          cz -= kz1;
        }
      };
      int32_t j = j0;
      for (int32_t r = 0; r < nj; ++r) {
        uint8_t* up = rowPointer(c - j);
        uint8_t* down = rowPointer(c + 1 + j);
        const bool outward = (r & 1) == 0;
        int32_t i = outward ? i0 : i0 + ni - 1;
        if (!outward) {
          ax -= kx0;  // the x terms were left one column past the row's end
          ay -= ky0;
          az -= kz0;
        }
        for (int32_t p = 0; p < ni; ++p) {
          const uint32_t px = bx + cx, py = by + cy, pz = bz + cz;  // y up
          const uint32_t nx = cx - bx, ny = cy - by, nz = cz - bz;  // y down
          const int32_t right = colRight + i, left = colLeft - i;
          const bool rightIn = right < W;
          if (face >= 0) {
            int32_t rr, cc;
            if (up) {
              if (rightIn) {
                FaceComponents(face, Component(px + ax), Component(py + ay), Component(pz + az), rr, cc);
                up[right] = writers[0].Texel(face, rr, cc);
              }
              FaceComponents(face, Component(px - ax), Component(py - ay), Component(pz - az), rr, cc);
              up[left] = writers[1].Texel(face, rr, cc);
            }
            if (down) {
              if (rightIn) {
                FaceComponents(face, Component(nx + ax), Component(ny + ay), Component(nz + az), rr, cc);
                down[right] = writers[2].Texel(face, rr, cc);
              }
              FaceComponents(face, Component(nx - ax), Component(ny - ay), Component(nz - az), rr, cc);
              down[left] = writers[3].Texel(face, rr, cc);
            }
          } else {
            if (up) {
              if (rightIn) up[right] = writers[0].Sample(Component(px + ax), Component(py + ay), Component(pz + az));
              up[left] = writers[1].Sample(Component(px - ax), Component(py - ay), Component(pz - az));
            }
            if (down) {
              if (rightIn) down[right] = writers[2].Sample(Component(nx + ax), Component(ny + ay), Component(nz + az));
              down[left] = writers[3].Sample(Component(nx - ax), Component(ny - ay), Component(nz - az));
            }
          }
          if (outward) {
            E += 4 * int64_t{i} + 4;
            ++i;
            ax += kx0;
            ay += ky0;
            az += kz0;
            depthDown();
          } else {
            // Brought to the column just drawn: the next pixel takes this column's depth.
            E -= 4 * (int64_t{i} + 1);
            while (E + 4 * z <= 0) {
              E += 4 * z;
              ++z;
              cx += kx1;
              cy += ky1;
              cz += kz1;
            }
            if (p + 1 < ni) {
              --i;
              ax -= kx0;
              ay -= ky0;
              az -= kz0;
            }
          }
        }
        if (r + 1 < nj) {
          E += 4 * int64_t{j} + 4;
          ++j;
          bx += U(K[3]);
          by += U(K[4]);
          bz += U(K[5]);
          depthDown();
        }
      }
    }
  }
  cache.ReleaseAll();
  for (auto& w : writers) w.key = -1;
}

namespace {

struct DiscRow {
  uint8_t* up;
  uint8_t* down;
  uint32_t yx, yy, yz;  // the y terms, rounding constant included
};

template <int32_t kBytes>
inline void Put(uint8_t* row, int64_t col, uint8_t texel, const uint16_t* table) {
  if constexpr (kBytes == 1) {
    row[col] = texel;
  } else {
    const uint16_t value = table[texel];
    std::memcpy(row + 2 * col, &value, 2);
  }
}

// One row pair of a disc over the column offsets kLo..to, four quadrant writers.
template <int32_t kBytes, bool kUp, bool kDown, bool kRight, bool kLeft>
inline void DiscRun(const DiscRow& r, Writer* w, const uint32_t* xt, const uint32_t* zt, int64_t from, int64_t to,
                    int64_t kLo, int64_t cx, const uint16_t* table) {
  for (int64_t k = from; k <= to; ++k) {
    const size_t q = static_cast<size_t>(k - kLo);
    const uint32_t zx = zt[3 * q], zy = zt[3 * q + 1], zz = zt[3 * q + 2];
    const uint32_t ax = xt[3 * q], ay = xt[3 * q + 1], az = xt[3 * q + 2];
    if constexpr (kUp) {
      const uint32_t px = zx + r.yx, py = zy + r.yy, pz = zz + r.yz;
      if constexpr (kRight)
        Put<kBytes>(r.up, cx + k, w[0].Sample(Component(px + ax), Component(py + ay), Component(pz + az)), table);
      if constexpr (kLeft)
        Put<kBytes>(r.up, cx - k - 1, w[1].Sample(Component(px - ax), Component(py - ay), Component(pz - az)), table);
    }
    if constexpr (kDown) {
      const uint32_t nx = zx - r.yx, ny = zy - r.yy, nz = zz - r.yz;
      if constexpr (kRight)
        Put<kBytes>(r.down, cx + k, w[2].Sample(Component(nx + ax), Component(ny + ay), Component(nz + az)), table);
      if constexpr (kLeft)
        Put<kBytes>(r.down, cx - k - 1, w[3].Sample(Component(nx - ax), Component(ny - ay), Component(nz - az)), table);
    }
  }
}

// One row pair of a disc over the column offsets kLo..to, four quadrant writers; the common case of both
// rows and both columns inside runs without tests.
template <int32_t kBytes>
void DiscSpan(const DiscRow& r, Writer* w, const uint32_t* xt, const uint32_t* zt, int64_t kLo, int64_t to, int64_t kA0,
              int64_t kA1, int64_t kB0, int64_t kB1, int64_t cx, const uint16_t* table) {
  const int64_t both0 = std::max({kLo, kA0, kB0}), both1 = std::min({to, kA1, kB1});
  if (r.up && r.down && both0 <= both1) {
    DiscRun<kBytes, true, true, true, true>(r, w, xt, zt, both0, both1, kLo, cx, table);
    // What lies either side of the run, pixel by pixel.
    DiscSpan<kBytes>(r, w, xt, zt, kLo, both0 - 1, kA0, kA1, kB0, kB1, cx, table);
    if (both1 < to) {
      for (int64_t k = both1 + 1; k <= to; ++k) {
        const bool rightIn = k >= kA0 && k <= kA1, leftIn = k >= kB0 && k <= kB1;
        if (rightIn) DiscRun<kBytes, true, true, true, false>(r, w, xt, zt, k, k, kLo, cx, table);
        if (leftIn) DiscRun<kBytes, true, true, false, true>(r, w, xt, zt, k, k, kLo, cx, table);
      }
    }
    return;
  }
  for (int64_t k = kLo; k <= to; ++k) {
    const bool rightIn = k >= kA0 && k <= kA1, leftIn = k >= kB0 && k <= kB1;
    if (r.up && rightIn) DiscRun<kBytes, true, false, true, false>(r, w, xt, zt, k, k, kLo, cx, table);
    if (r.up && leftIn) DiscRun<kBytes, true, false, false, true>(r, w, xt, zt, k, k, kLo, cx, table);
    if (r.down && rightIn) DiscRun<kBytes, false, true, true, false>(r, w, xt, zt, k, k, kLo, cx, table);
    if (r.down && leftIn) DiscRun<kBytes, false, true, false, true>(r, w, xt, zt, k, k, kLo, cx, table);
  }
}

}  // namespace

int32_t GlobeRenderer::RenderDisc(int32_t centreX, int32_t centreY, int32_t radius, const double matrix[9],
                                  const PixelBufferInfo& target, std::string_view mapPath, const uint16_t* table) {
  if (!IsReady() && OpenMap(mapPath) != 0) return 1;
  centreX_ = centreX;
  centreY_ = centreY;
  radius_ = radius;
  std::memcpy(m_, matrix, sizeof m_);
  target_ = target;
  DrawDisc(table);
  return 0;
}

void GlobeRenderer::DrawDisc(const uint16_t* table) {
  const int32_t R = radius_;
  if (!IsReady() || !target_.pixels || R < 5 || R > kMaxDiscRadius || target_.width < 1 || target_.height < 1) return;
  const int32_t bytes = target_.depth == 8 ? 1 : (target_.depth == 16 ? 2 : 0);
  if (bytes == 0 || (bytes == 2 && !table)) return;
  const int32_t W = target_.width, H = target_.height;
  const int64_t cx = centreX_;
  const int64_t cy = target_.bottomUp ? int64_t{H} - centreY_ - 1 : centreY_;
  const int32_t N = R - 1;
  const double s = Scale(R);
  for (int32_t q = 0; q < 9; ++q) k_[q] = static_cast<int32_t>(m_[q] * s);
  const int32_t* K = k_;

  // Rows with offset j: cy + j and cy - j - 1; only the offsets that reach the raster are visited.
  auto clampRange = [&](int64_t lo, int64_t hi, int64_t& a, int64_t& b) {
    a = std::max<int64_t>(lo, 0);
    b = std::min<int64_t>(hi, N);
  };
  int64_t jA0, jA1, jB0, jB1;
  clampRange(-cy, H - 1 - cy, jA0, jA1);  // cy + j inside
  clampRange(cy - H, cy - 1, jB0, jB1);   // cy - j - 1 inside
  int64_t jLo = std::min(jA0 <= jA1 ? jA0 : INT64_MAX, jB0 <= jB1 ? jB0 : INT64_MAX);
  int64_t jHi = std::max(jA0 <= jA1 ? jA1 : INT64_MIN, jB0 <= jB1 ? jB1 : INT64_MIN);
  if (jLo > jHi) return;

  // Columns with offset k: cx + k and cx - k - 1.
  int64_t kA0, kA1, kB0, kB1;
  auto clampK = [&](int64_t lo, int64_t hi, int64_t& a, int64_t& b) {
    a = std::max<int64_t>(lo, 0);
    b = std::min<int64_t>(hi, N);
  };
  clampK(-cx, W - 1 - cx, kA0, kA1);
  clampK(cx - W, cx - 1, kB0, kB1);
  const int64_t kLo = std::min(kA0 <= kA1 ? kA0 : INT64_MAX, kB0 <= kB1 ? kB0 : INT64_MAX);
  const int64_t kHi = std::max(kA0 <= kA1 ? kA1 : INT64_MIN, kB0 <= kB1 ? kB1 : INT64_MIN);
  if (kLo > kHi) return;
  const auto span = static_cast<size_t>(kHi - kLo + 1);
  std::vector<int32_t> depth(span);
  std::vector<uint32_t> zt(span * 3);
  std::vector<uint32_t> xt(span * 3);
  for (size_t q = 0; q < span; ++q) {
    const int64_t k = kLo + static_cast<int64_t>(q);
    xt[3 * q] = U(K[0] * k + Half(K[0]));
    xt[3 * q + 1] = U(K[3] * k + Half(K[3]));
    xt[3 * q + 2] = U(K[6] * k + Half(K[6]));
  }

  Writer writers[4] = {{cache_.get(), n_, faceSize_ / 2, faceSize_ - 1},
                       {cache_.get(), n_, faceSize_ / 2, faceSize_ - 1},
                       {cache_.get(), n_, faceSize_ / 2, faceSize_ - 1},
                       {cache_.get(), n_, faceSize_ / 2, faceSize_ - 1}};
  const int64_t stride = target_.stride;
  // In a top-down raster the rows cy + j lie below the centre; bottom-up, above it.
  const bool firstIsUp = target_.bottomUp != 0;
  int32_t builtRadius = -1;
  int64_t builtTo = -1;
  for (int64_t j = jLo; j <= jHi; ++j) {
    const bool inA = j >= jA0 && j <= jA1, inB = j >= jB0 && j <= jB1;
    if (!inA && !inB) {
      // Skip the gap between the two row ranges.
      int64_t next = INT64_MAX;
      if (jA0 <= jA1 && jA0 > j) next = jA0;
      if (jB0 <= jB1 && jB0 > j) next = std::min(next, jB0);
      if (next == INT64_MAX) break;
      j = next - 1;
      continue;
    }
    int32_t outline = 0;
    CircleTableRange(N, static_cast<int32_t>(j), static_cast<int32_t>(j), &outline);
    if (outline < kLo) continue;
    const int64_t to = std::min<int64_t>(outline, kHi);
    if (outline != builtRadius || to != builtTo) {
      CircleTableRange(outline, static_cast<int32_t>(kLo), static_cast<int32_t>(to), depth.data());
      for (int64_t q = 0; q <= to - kLo; ++q) {
        const int64_t z = depth[static_cast<size_t>(q)];
        zt[3 * q] = U(K[2] * z + Half(K[2]));
        zt[3 * q + 1] = U(K[5] * z + Half(K[5]));
        zt[3 * q + 2] = U(K[8] * z + Half(K[8]));
      }
      builtRadius = outline;
      builtTo = to;
    }
    const uint32_t yx = U(K[1] * j + Half(K[1]) + 4096), yy = U(K[4] * j + Half(K[4]) + 4096),
                   yz = U(K[7] * j + Half(K[7]) + 4096);
    uint8_t* rowA = inA ? target_.pixels + (cy + j) * stride * bytes : nullptr;
    uint8_t* rowB = inB ? target_.pixels + (cy - j - 1) * stride * bytes : nullptr;
    uint8_t* up = firstIsUp ? rowA : rowB;
    uint8_t* down = firstIsUp ? rowB : rowA;
    const DiscRow row{up, down, yx, yy, yz};
    if (bytes == 1) {
      DiscSpan<1>(row, writers, xt.data(), zt.data(), kLo, to, kA0, kA1, kB0, kB1, cx, table);
    } else {
      DiscSpan<2>(row, writers, xt.data(), zt.data(), kLo, to, kA0, kA1, kB0, kB1, cx, table);
    }
  }
  cache_->ReleaseAll();
}

void GlobeRenderer::Recentre(int32_t x, int32_t y, int32_t width, int32_t height) {
  const int64_t a = x - width / 2, b = height / 2 - y;
  const int64_t r = radius_;
  const auto c = static_cast<int16_t>(FloorSqrt(static_cast<double>(r * r - a * a - b * b)));
  const double da = static_cast<double>(a), db = static_cast<double>(b), dc = c;
  const auto X = static_cast<int16_t>(static_cast<int32_t>(m_[0] * da + m_[3] * db + m_[6] * dc));
  const auto Y = static_cast<int16_t>(static_cast<int32_t>(m_[1] * da + m_[4] * db + m_[7] * dc));
  const auto Z = static_cast<int16_t>(static_cast<int32_t>(m_[2] * da + m_[5] * db + m_[8] * dc));
  const double px = X, py = Y, pz = Z;
  colatitude_ = std::atan2(std::sqrt(px * px + py * py), pz);
  if (X != 0 || Y != 0) longitude_ = std::atan2(py, px);
  ComputeMatrix();
}

}  // namespace globe
