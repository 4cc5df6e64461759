#include "media/PanoramaRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "media/PanoramaArchive.h"
#include "media/PanoramaScene.h"

namespace media {

namespace {

using namespace pano;
using Vec3 = std::array<double, 3>;

// Sampling positions stay this far inside the texture, so 16.16 stepping never leaves it.
constexpr double kEdge = 1.0 / 64;

// m := r x m, with r a rotation by angle about axis 0 (x) or 2 (z).
void Rotate(double m[3][4], int axis, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const int a = axis == 0 ? 1 : 0, b = axis == 0 ? 2 : 1;
  for (int k = 0; k < 4; ++k) {
    const double p = m[a][k], q = m[b][k];
    m[a][k] = c * p - s * q;
    m[b][k] = s * p + c * q;
  }
}

// Canonical order of two points, so that a shared edge gives the same numbers to both of its faces.
bool Before(const Vec3& a, const Vec3& b) {
  if (a[0] != b[0]) return a[0] < b[0];
  if (a[1] != b[1]) return a[1] < b[1];
  return a[2] < b[2];
}

double PlaneDistance(const Vec3& p, int plane) {
  switch (plane) {
    case 0:
      return p[2] - p[0];
    case 1:
      return p[2] + p[0];
    case 2:
      return p[2] - p[1];
    default:
      return p[2] + p[1];
  }
}

Vec3 Cross(const Vec3& a, const Vec3& b, int plane) {
  const bool swap = Before(b, a);
  const Vec3& p = swap ? b : a;
  const Vec3& q = swap ? a : b;
  const double dp = PlaneDistance(p, plane), dq = PlaneDistance(q, plane);
  const double t = dp / (dp - dq);
  return {p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t, p[2] + (q[2] - p[2]) * t};
}

// Sutherland-Hodgman against one plane; n corners in, the count out (at most kMaxClipCorners).
int ClipPlane(const Vec3* in, int n, Vec3* out, int plane) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Vec3& a = in[i];
    const Vec3& b = in[(i + 1) % n];
    const bool ina = PlaneDistance(a, plane) >= 0, inb = PlaneDistance(b, plane) >= 0;
    if (ina && m < kMaxClipCorners) out[m++] = a;
    if (ina != inb && m < kMaxClipCorners) out[m++] = Cross(a, b, plane);
  }
  return m;
}

// Solves A s = r for three right-hand sides by Gaussian elimination with partial pivoting.
bool Solve3(double a[3][3], double r[3][3]) {
  for (int col = 0; col < 3; ++col) {
    int best = col;
    for (int row = col + 1; row < 3; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[best][col])) best = row;
    if (!(std::fabs(a[best][col]) >= 1e-12)) return false;
    if (best != col) {
      std::swap(a[best], a[col]);
      std::swap(r[best], r[col]);
    }
    for (int row = col + 1; row < 3; ++row) {
      const double f = a[row][col] / a[col][col];
      for (int k = col; k < 3; ++k) a[row][k] -= f * a[col][k];
      for (int k = 0; k < 3; ++k) r[row][k] -= f * r[col][k];
    }
  }
  for (int col = 2; col >= 0; --col) {
    for (int k = 0; k < 3; ++k) {
      double s = r[col][k];
      for (int j = col + 1; j < 3; ++j) s -= a[col][j] * r[j][k];
      r[col][k] = s / a[col][col];
    }
  }
  return true;
}

template <typename Pixel>
void FillWhite(Pixel* dst, int32_t length) {
  std::memset(dst, 0xFF, sizeof(Pixel) * static_cast<size_t>(length));
}

}  // namespace

void FillHiper8(uint8_t* dst, const uint8_t* run, float start, float numerator, float step, int32_t length) {
  if (length <= 0) return;
  dst[0] = run[0];
  float fi = 1.0f;
  for (int32_t i = 1; i < length; ++i, fi += 1.0f)
    dst[i] = run[static_cast<int32_t>(fi * numerator / (start + fi * step) + 0.5f)];
}

void FillHiper16(uint16_t* dst, const uint16_t* run, float start, float numerator, float step, int32_t length) {
  if (length <= 0) return;
  dst[0] = run[0];
  float fi = 1.0f;
  for (int32_t i = 1; i < length; ++i, fi += 1.0f)
    dst[i] = run[static_cast<int32_t>(fi * numerator / (start + fi * step) + 0.5f)];
}

void ApplyPanoramaLimits(const PanoramaLimits& l, int32_t width, int32_t height, double& pan, double& tilt,
                         double& zoom) {
  if (l.max_zoom != 0 && zoom > l.max_zoom) zoom = l.max_zoom;
  if (l.min_zoom != 0 && zoom < l.min_zoom) zoom = l.min_zoom;
  if (!(zoom > 0) || !std::isfinite(zoom)) zoom = 400.0;
  if (l.tilt == 0 && l.pan == 0) return;
  if (l.tilt != 0) {
    const double h = std::atan(height / zoom / 2), w = l.tilt;
    if (tilt < h - w) tilt = std::min(h - w, 0.0);
    else if (tilt > w - h) tilt = std::max(w - h, 0.0);
  }
  if (l.pan != 0) {
    const double h = std::atan(width / zoom / 2), s = l.pan;
    // The pan taken into -pi..pi.
    double p = std::isfinite(pan) ? std::fmod(pan, kTwoPi) : 0.0;
    if (p < 0) p += kTwoPi;
    if (p > kPi) p -= kTwoPi;
    if (p < 0 && p < h - s) pan = std::min(h - s, 0.0) + kTwoPi;
    else if (p > 0 && p > s - h) pan = std::max(s - h, 0.0);
  }
}

void PanoramaRenderer::SetView(double pan, double tilt, double zoom, int32_t width, int32_t height) {
  // Identity; two quarter turns take the scene frame's north-level view onto the view axes (right,
  // down, forward); then the tilt about the view's horizontal axis and the pan about the vertical one.
  double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // Applied to the points, the last step written first: p' = Rx(-tilt) Rx(pi/2) Rz(pi/2) Rz(-pan) p.
  Rotate(m, 2, -pan);
  Rotate(m, 2, kPi / 2);
  Rotate(m, 0, kPi / 2);
  Rotate(m, 0, -tilt);
  std::memcpy(matrix_, m, sizeof m);
  zoom_ = zoom;
  width_ = width;
  height_ = height;
}

bool PanoramaRenderer::MappingOf(const PanoramaScene& scene, const PanoramaFace& face, TextureMapping& out) const {
  if (width_ <= 0 || height_ <= 0) return false;
  const double sx = zoom_ / width_ * 2, sy = zoom_ / height_ * 2;
  double a[3][3], r[3][3];
  for (int k = 0; k < 3; ++k) {
    const Vec3& p = scene.Vertices()[static_cast<size_t>(face.ref_vertex[k])];
    for (int row = 0; row < 3; ++row) {
      const double s = row == 0 ? sx : row == 1 ? sy : 1.0;
      a[k][row] = s * (matrix_[row][0] * p[0] + matrix_[row][1] * p[1] + matrix_[row][2] * p[2] + matrix_[row][3]);
    }
    r[k][0] = face.ref_u[k];
    r[k][1] = face.ref_v[k];
    r[k][2] = 1.0;
  }
  if (!Solve3(a, r)) return false;
  // Ray of pixel centre (x + 0.5, y + 0.5): ((x + 0.5 - w/2) / (w/2), (y + 0.5 - h/2) / (h/2), 1).
  const double cx = width_ / 2.0, cy = height_ / 2.0;
  double* o[3] = {&out.ua, &out.va, &out.qa};
  for (int k = 0; k < 3; ++k) {
    const double a0 = r[0][k], a1 = r[1][k], a2 = r[2][k];
    const double ka = a0 / cx, kb = a1 / cy;
    o[k][0] = ka;
    o[k][1] = kb;
    o[k][2] = a2 - a0 - a1 + 0.5 * ka + 0.5 * kb;
  }
  return std::isfinite(out.ua + out.ub + out.uc + out.va + out.vb + out.vc + out.qa + out.qb + out.qc);
}

Rect PanoramaRenderer::DrawMarked(PanoramaScene& scene, PanoramaArchive* archive, const PanoramaTarget& target) {
  Rect dirty{0, 0, 0, 0};
  bool any = false;
  for (PanoramaFace& f : scene.Faces()) {
    if (!f.Has(kFaceMarked)) continue;
    f.flags &= ~kFaceMarked;
    if (!f.Has(kFaceVisible)) continue;
    const Rect r = DrawFace(scene, f, archive, target);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    if (!any) dirty = r;
    else
      dirty = {std::min(dirty.left, r.left), std::min(dirty.top, r.top), std::max(dirty.right, r.right),
               std::max(dirty.bottom, r.bottom)};
    any = true;
  }
  return dirty;
}

Rect PanoramaRenderer::DrawFace(const PanoramaScene& scene, PanoramaFace& face, PanoramaArchive* archive,
                                const PanoramaTarget& t) {
  Rect drawn{0, 0, 0, 0};
  if (!t.top || t.width <= 0 || t.height <= 0 || width_ != t.width || height_ != t.height) return drawn;
  const double sx = zoom_ / width_ * 2, sy = zoom_ / height_ * 2;
  // 1-2: the corners in view space, clipped to the four planes.
  Vec3 buf[2][kMaxClipCorners];
  int n = face.corner_count;
  for (int k = 0; k < n; ++k) {
    const Vec3& p = scene.Vertices()[static_cast<size_t>(face.corners[k])];
    for (int row = 0; row < 3; ++row) {
      const double s = row == 0 ? sx : row == 1 ? sy : 1.0;
      buf[0][k][row] = s * (matrix_[row][0] * p[0] + matrix_[row][1] * p[1] + matrix_[row][2] * p[2] + matrix_[row][3]);
    }
  }
  int cur = 0;
  for (int plane = 0; plane < 4 && n > 0; ++plane) {
    n = ClipPlane(buf[cur], n, buf[1 - cur], plane);
    cur = 1 - cur;
  }
  if (n < 3) return drawn;
  // 3: the mapping.
  TextureMapping m;
  if (!MappingOf(scene, face, m)) return drawn;
  // 5: projected corners.
  double px[kMaxClipCorners], py[kMaxClipCorners];
  double top = 1e300, bottom = -1e300;
  const double cx = width_ / 2.0, cy = height_ / 2.0;
  for (int k = 0; k < n; ++k) {
    const Vec3& p = buf[cur][k];
    if (!(p[2] > 1e-12)) return drawn;
    px[k] = cx * (1.0 + p[0] / p[2]);
    py[k] = cy * (1.0 + p[1] / p[2]);
    top = std::min(top, py[k]);
    bottom = std::max(bottom, py[k]);
  }
  const int32_t y0 = std::max<int32_t>(0, static_cast<int32_t>(std::ceil(top - 0.5)));
  const int32_t y1 = std::min<int32_t>(height_, static_cast<int32_t>(std::ceil(bottom - 0.5)));
  if (y0 >= y1) return drawn;

  // 4: the texture (and its frame's rows).
  const PanoramaTexture* tex = archive ? archive->Load(face.key) : nullptr;
  const int32_t bytes = t.depth == 8 ? 1 : 2;
  const uint8_t* base = nullptr;
  int32_t rows = 0;
  if (tex && tex->depth == bytes * 8) {
    rows = face.rows_per_frame > 0 ? face.rows_per_frame : tex->height;
    const int64_t need = static_cast<int64_t>(face.frames) * rows;
    const int32_t frame = std::clamp(face.frame, 1, face.frames);
    if (face.rows_per_frame > 0 ? need <= tex->height : true)
      base = tex->pixels + static_cast<ptrdiff_t>(frame - 1) * (face.rows_per_frame > 0 ? rows : 0) * tex->stride;
  }
  const double umax = base ? tex->width - kEdge : 0, vmax = base ? rows - kEdge : 0;

  // Edges in canonical order (top end first, then left), so shared edges cross each row identically.
  struct Edge {
    double x0, y0, dxdy, y1;
  };
  Edge edges[kMaxClipCorners];
  int ne = 0;
  for (int k = 0; k < n; ++k) {
    const int j = (k + 1) % n;
    double ax = px[k], ay = py[k], bx = px[j], by = py[j];
    if (ay == by) continue;
    if (ay > by || (ay == by && ax > bx)) std::swap(ax, bx), std::swap(ay, by);
    edges[ne++] = {ax, ay, (bx - ax) / (by - ay), by};
  }
  alignas(16) uint8_t run_bytes[kMaxTexelLine * 2];
  int32_t minx = width_, maxx = -1;
  for (int32_t y = y0; y < y1; ++y) {
    const double yc = y + 0.5;
    double xs[kMaxClipCorners];
    int nx = 0;
    for (int e = 0; e < ne; ++e)
      if (edges[e].y0 <= yc && yc < edges[e].y1) xs[nx++] = edges[e].x0 + (yc - edges[e].y0) * edges[e].dxdy;
    if (nx < 2) continue;
    std::sort(xs, xs + nx);
    uint8_t* row = t.top + static_cast<ptrdiff_t>(y) * t.stride;
    for (int s = 0; s + 1 < nx; s += 2) {
      const int32_t x0 = std::max<int32_t>(0, static_cast<int32_t>(std::ceil(xs[s] - 0.5)));
      const int32_t x1 = std::min<int32_t>(width_, static_cast<int32_t>(std::ceil(xs[s + 1] - 0.5)));
      if (x0 >= x1) continue;
      const int32_t len = x1 - x0;
      minx = std::min(minx, x0);
      maxx = std::max(maxx, x1 - 1);
      uint8_t* dst = row + static_cast<ptrdiff_t>(x0) * bytes;
      if (!base) {
        if (bytes == 1) FillWhite(dst, len);
        else FillWhite(reinterpret_cast<uint16_t*>(dst), len);
        continue;
      }
      // The span's two end points in the texture.
      const double xa = x0, xb = x1 - 1;
      double q0 = m.qa * xa + m.qb * y + m.qc, q1 = m.qa * xb + m.qb * y + m.qc;
      const double u0n = m.ua * xa + m.ub * y + m.uc, v0n = m.va * xa + m.vb * y + m.vc;
      const double u1n = m.ua * xb + m.ub * y + m.uc, v1n = m.va * xb + m.vb * y + m.vc;
      if (!(q0 > 0) || !(q1 > 0)) q0 = q1 = 1.0;
      const double u0 = std::clamp(u0n / q0, kEdge, umax), v0 = std::clamp(v0n / q0, kEdge, vmax);
      const double u1 = std::clamp(u1n / q1, kEdge, umax), v1 = std::clamp(v1n / q1, kEdge, vmax);
      int32_t texels =
          len == 1 ? 1 : static_cast<int32_t>(std::ceil(std::max(std::fabs(u1 - u0), std::fabs(v1 - v0)))) + 1;
      texels = std::clamp(texels, 1, kMaxTexelLine);
      // Texels along the straight line between them, 16.16 steps.
      int32_t fu = static_cast<int32_t>(u0 * 65536.0), fv = static_cast<int32_t>(v0 * 65536.0);
      const int32_t du = texels > 1 ? static_cast<int32_t>((u1 - u0) * 65536.0 / (texels - 1)) : 0;
      const int32_t dv = texels > 1 ? static_cast<int32_t>((v1 - v0) * 65536.0 / (texels - 1)) : 0;
      const double qm = std::max(q0, q1);
      const float w0 = static_cast<float>(q0 / qm), w1 = static_cast<float>(q1 / qm);
      const float start = static_cast<float>(len - 1) * w0, numerator = w1 * static_cast<float>(texels - 1),
                  step = w1 - w0;
      if (bytes == 1) {
        uint8_t* run = run_bytes;
        for (int32_t j = 0; j < texels; ++j, fu += du, fv += dv) run[j] = base[(fv >> 16) * tex->stride + (fu >> 16)];
        FillHiper8(dst, run, start, numerator, step, len);
      } else {
        uint16_t* run = reinterpret_cast<uint16_t*>(run_bytes);
        for (int32_t j = 0; j < texels; ++j, fu += du, fv += dv)
          run[j] = reinterpret_cast<const uint16_t*>(base + (fv >> 16) * tex->stride)[fu >> 16];
        FillHiper16(reinterpret_cast<uint16_t*>(dst), run, start, numerator, step, len);
      }
    }
  }
  // 6.
  if (archive && tex) archive->Release(tex);
  if (maxx < minx) return drawn;
  return Rect{minx, y0, maxx + 1, y1};
}

}  // namespace media
