#include "art/Model3d.h"

#include <algorithm>
#include <cmath>

namespace mkmedia::model3d {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kLitTint{0xFF, 0xCC, 0x33};

// Two unit vectors square to a and to each other.
void Basis(Vec a, Vec& p, Vec& q) {
  Vec n = Unit(a);
  Vec helper = std::fabs(n.z) < 0.9 ? Vec{0, 0, 1} : Vec{1, 0, 0};
  p = Unit(Cross(n, helper));
  q = Cross(n, p);
}

uint32_t Xrgb(double r, double g, double b) {
  auto c = [](double v) { return uint32_t(std::clamp(v, 0.0, 255.0) + 0.5); };
  return c(r) << 16 | c(g) << 8 | c(b);
}
}  // namespace

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Unit(Vec a) {
  double l = std::sqrt(Dot(a, a));
  return l > 0 ? a * (1 / l) : Vec{0, 0, 1};
}

void Model::Tri(Vec a, Vec b, Vec c, Rgb color, uint8_t part, double shine) {
  tris_.push_back({a, b, c, color, part, shine});
}

void Model::Panel(Vec c, Vec u, Vec v, double t, Rgb color, uint8_t part) {
  Vec w = Unit(Cross(u, v)) * (t / 2);
  Vec k[8];
  for (int i = 0; i < 8; ++i) k[i] = c + u * ((i & 1) ? 1 : -1) + v * ((i & 2) ? 1 : -1) + w * ((i & 4) ? 1 : -1);
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    Tri(k[f[0]], k[f[1]], k[f[2]], color, part, 0.3);
    Tri(k[f[0]], k[f[2]], k[f[3]], color, part, 0.3);
  }
}

void Model::Box(Vec c, Vec s, Rgb color, uint8_t part) { Panel(c, {s.x / 2, 0, 0}, {0, s.y / 2, 0}, s.z, color, part); }

void Model::Cone(Vec a, Vec b, double ra, double rb, Rgb color, uint8_t part, int sides) {
  sides = std::clamp(sides, 3, 64);
  Vec p, q;
  Basis(b - a, p, q);
  auto ring = [&](Vec centre, double r, int i) {
    double t = 2 * kPi * i / sides;
    return centre + p * (r * std::cos(t)) + q * (r * std::sin(t));
  };
  for (int i = 0; i < sides; ++i) {
    Vec a0 = ring(a, ra, i), a1 = ring(a, ra, i + 1), b0 = ring(b, rb, i), b1 = ring(b, rb, i + 1);
    if (ra > 0) Tri(a0, a1, b1, color, part, 0.2);
    if (rb > 0) Tri(a0, b1, b0, color, part, 0.2);
    if (ra > 0) Tri(a, a1, a0, color, part);
    if (rb > 0) Tri(b, b0, b1, color, part);
  }
}

void Model::Dish(Vec c, Vec axis, double r, double depth, Rgb color, uint8_t part) {
  constexpr int kSegments = 28, kRings = 6;
  Vec n = Unit(axis), p, q;
  Basis(n, p, q);
  Vec vertex = c - n * depth;
  auto at = [&](int ring, int seg) {
    double s = double(ring) / kRings, t = 2 * kPi * seg / kSegments;
    return vertex + n * (depth * s * s) + p * (r * s * std::cos(t)) + q * (r * s * std::sin(t));
  };
  for (int ring = 0; ring < kRings; ++ring)
    for (int seg = 0; seg < kSegments; ++seg) {
      Vec a = at(ring, seg), b = at(ring, seg + 1), cc = at(ring + 1, seg + 1), d = at(ring + 1, seg);
      if (ring > 0) Tri(a, b, cc, color, part, 0.35);
      Tri(a, cc, d, color, part, 0.35);
    }
}

void Model::Sphere(Vec c, double r, Rgb color, uint8_t part) {
  constexpr int kLon = 20, kLat = 12;
  auto at = [&](int i, int j) {
    double lon = 2 * kPi * i / kLon, lat = kPi * j / kLat - kPi / 2;
    return c + Vec{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)} * r;
  };
  for (int j = 0; j < kLat; ++j)
    for (int i = 0; i < kLon; ++i) {
      Vec a = at(i, j), b = at(i + 1, j), cc = at(i + 1, j + 1), d = at(i, j + 1);
      if (j > 0) Tri(a, b, cc, color, part, 0.25);
      if (j < kLat - 1) Tri(a, cc, d, color, part, 0.25);
    }
}

double Model::Extent() const {
  double e = 0;
  for (const Triangle& t : tris_)
    for (Vec v : {t.a, t.b, t.c}) e = std::max(e, std::sqrt(Dot(v, v)));
  return e;
}

double Model::Extent(double share) const {
  std::vector<std::pair<double, double>> spans;  // distance of the farthest corner, area
  double total = 0;
  for (const Triangle& t : tris_) {
    const double area = std::sqrt(Dot(Cross(t.b - t.a, t.c - t.a), Cross(t.b - t.a, t.c - t.a))) / 2;
    double far = 0;
    for (Vec v : {t.a, t.b, t.c}) far = std::max(far, std::sqrt(Dot(v, v)));
    spans.push_back({far, area});
    total += area;
  }
  if (spans.empty() || total <= 0) return Extent();
  std::sort(spans.begin(), spans.end());
  double sum = 0;
  for (const auto& [far, area] : spans) {
    sum += area;
    if (sum >= share * total) return far;
  }
  return spans.back().first;
}

Render Draw(const Model& m, const Camera& cam, int w, int h, const RenderOptions& o) {
  Render out;
  out.w = w, out.h = h;
  if (w <= 0 || h <= 0) return out;
  const int sw = 2 * w, sh = 2 * h;
  const double tanHalf = std::tan(cam.fov / 2);
  const double distance = cam.distance > 0 ? cam.distance : std::max(0.5, m.Extent()) / std::sin(cam.fov / 2) * 1.05;
  const Vec dir{std::cos(cam.elevation) * std::cos(cam.azimuth), std::cos(cam.elevation) * std::sin(cam.azimuth),
                std::sin(cam.elevation)};
  const Vec eye = cam.target + dir * distance;
  const Vec f = Unit(cam.target - eye);
  Vec right = Unit(Cross(f, {0, 0, 1}));
  Vec up = Cross(right, f);
  if (cam.roll != 0) {
    const Vec r2 = right * std::cos(cam.roll) + up * std::sin(cam.roll);
    up = up * std::cos(cam.roll) - right * std::sin(cam.roll);
    right = r2;
  }
  const double scale = sh / 2.0 / tanHalf;
  const Vec light = Unit(o.light);

  std::vector<float> depth(size_t(sw) * sh, 0.0f);  // 1 / z, 0 = empty
  std::vector<uint32_t> colour(size_t(sw) * sh, 0);
  std::vector<uint8_t> part(size_t(sw) * sh, 0);

  struct P {
    double x, y, iz;
  };
  auto project = [&](Vec v, P& p) {
    Vec d = v - eye;
    double z = Dot(d, f);
    if (z < 0.01) return false;
    p.iz = 1 / z;
    p.x = sw / 2.0 + Dot(d, right) * p.iz * scale;
    p.y = sh / 2.0 - Dot(d, up) * p.iz * scale;
    return true;
  };
  for (const Triangle& t : m.Triangles()) {
    P a, b, c;
    if (!project(t.a, a) || !project(t.b, b) || !project(t.c, c)) continue;
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-9) continue;
    // Both faces are shaded: thin panels and dishes are seen from either side.
    Vec n = Unit(Cross(t.b - t.a, t.c - t.a));
    const Vec toEye = Unit(eye - t.a);
    if (Dot(n, toEye) < 0) n = n * -1;
    const double lambert = std::max(0.0, Dot(n, light));
    const Vec reflected = n * (2 * Dot(n, light)) - light;
    const double spec = t.shine * std::pow(std::max(0.0, Dot(reflected, toEye)), 18);
    Rgb base = t.color;
    const bool lit = o.lit && t.part && (o.lit == 255 || o.lit == t.part);
    if (lit) base = Mix(Scale(base, 1.3), kLitTint, 0.55);
    // A lit part glows a little on its shaded side too.
    const double k = std::max(lit ? 0.55 : 0.0, o.ambient + (1 - o.ambient) * lambert);
    const uint32_t px = Xrgb(base.r * k + 255 * spec, base.g * k + 255 * spec, base.b * k + 255 * spec);
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x})))),
              x1 = std::min(sw - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y})))),
              y1 = std::min(sh - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px_ = x + 0.5, py = y + 0.5;
        const double w0 = ((b.x - px_) * (c.y - py) - (b.y - py) * (c.x - px_)) / area;
        const double w1 = ((c.x - px_) * (a.y - py) - (c.y - py) * (a.x - px_)) / area;
        const double w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float iz = float(w0 * a.iz + w1 * b.iz + w2 * c.iz);
        const size_t i = size_t(y) * sw + x;
        if (iz <= depth[i]) continue;
        depth[i] = iz;
        colour[i] = px;
        part[i] = t.part;
      }
  }

  // The background at pixel size: a plain colour and, when asked, a seeded field of stars.
  std::vector<uint32_t> back(size_t(w) * h, o.background.Xrgb());
  if (o.stars) {
    uint32_t s = o.starSeed * 2654435761u + 12345u;
    auto next = [&s] {
      s = s * 1664525u + 1013904223u;
      return s >> 8;
    };
    const int count = w * h / 700;
    for (int k = 0; k < count; ++k) {
      const int x = int(next() % uint32_t(w)), y = int(next() % uint32_t(h));
      const double b = 60 + (next() % 196) * ((next() % 8) == 0 ? 1.0 : 0.55);
      const double tint = (next() % 3) * 12.0;
      back[size_t(y) * w + x] = Xrgb(b - tint, b - tint / 2, b);
    }
  }
  out.pixels.assign(size_t(w) * h, 0);
  out.parts.assign(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double r = 0, g = 0, b = 0;
      int counts[256] = {};
      uint8_t ids[4];
      for (int k = 0; k < 4; ++k) {
        const size_t i = size_t(2 * y + (k >> 1)) * sw + 2 * x + (k & 1);
        const uint32_t c = depth[i] > 0 ? colour[i] : back[size_t(y) * w + x];
        r += (c >> 16) & 255, g += (c >> 8) & 255, b += c & 255;
        ids[k] = depth[i] > 0 ? part[i] : 0;
        ++counts[ids[k]];
      }
      out.pixels[size_t(y) * w + x] = Xrgb(r / 4, g / 4, b / 4);
      // The most frequent id of the four samples; a drawn part wins a tie with the background.
      uint8_t best = 0;
      for (uint8_t id : ids)
        if (counts[id] > counts[best] || (counts[id] == counts[best] && best == 0)) best = id;
      out.parts[size_t(y) * w + x] = best;
    }
  return out;
}

void Put(Canvas& c, const Render& r, int x, int y) {
  for (int j = 0; j < r.h; ++j)
    for (int i = 0; i < r.w; ++i) c.Put(x + i, y + j, r.pixels[size_t(j) * r.w + i]);
}

}  // namespace mkmedia::model3d
