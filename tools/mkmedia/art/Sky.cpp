#include "art/Sky.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

// After <cstdio>: the library header needs size_t and FILE.
#include <jpeglib.h>

#include "platform/Png.h"

namespace mkmedia {
namespace {

constexpr double kPi = 3.14159265358979323846;

Texture LoadPng(const std::filesystem::path& path) {
  Texture t;
  int32_t w = 0, h = 0;
  if (!host::ReadPng(path, t.px, w, h)) return {};
  t.w = w, t.h = h;
  return t;
}

Texture LoadJpeg(const std::filesystem::path& path) {
  Texture t;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return t;
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  t.w = static_cast<int>(cinfo.output_width), t.h = static_cast<int>(cinfo.output_height);
  t.px.resize(static_cast<size_t>(t.w) * t.h);
  std::vector<uint8_t> row(static_cast<size_t>(t.w) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&cinfo, &r, 1);
    for (int x = 0; x < t.w; ++x)
      t.px[static_cast<size_t>(y) * t.w + x] =
          uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return t;
}

// Small deterministic hash noise for the stand-in textures.
double Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double ValueNoise(double x, double y, int seed) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  double fx = x - xi, fy = y - yi;
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed), c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

Texture StandIn(const std::string& name) {
  struct Look {
    Rgb a, b;
    bool banded;
  };
  Look look{{150, 140, 130}, {90, 85, 80}, false};
  if (name == "earth") look = {{40, 80, 160}, {70, 130, 60}, false};
  if (name == "mars") look = {{190, 100, 60}, {120, 60, 40}, false};
  if (name == "venus") look = {{230, 210, 160}, {200, 170, 120}, true};
  if (name == "jupiter") look = {{220, 190, 150}, {160, 110, 80}, true};
  if (name == "saturn") look = {{230, 210, 160}, {190, 160, 110}, true};
  if (name == "uranus") look = {{170, 220, 230}, {140, 200, 215}, true};
  if (name == "neptune") look = {{70, 110, 220}, {50, 80, 190}, true};
  if (name == "sun") look = {{255, 230, 120}, {255, 170, 40}, false};
  Texture t;
  t.w = 256, t.h = 128;
  t.px.resize(256 * 128);
  int seed = static_cast<int>(name.size() * 31 + name[0]);
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) {
      double n = look.banded
                     ? 0.6 * ValueNoise(x / 64.0, y / 3.0, seed) + 0.4 * std::sin(y * 0.35)
                     : 0.5 * ValueNoise(x / 16.0, y / 16.0, seed) + 0.3 * ValueNoise(x / 5.0, y / 5.0, seed + 1) +
                           0.2 * ValueNoise(x / 2.0, y / 2.0, seed + 2);
      t.px[static_cast<size_t>(y) * t.w + x] = Mix(look.a, look.b, std::clamp(n, 0.0, 1.0)).Xrgb();
    }
  return t;
}

}  // namespace

void Texture::Sample(double lon, double lat, double rgb[3]) const {
  double u = lon / (2 * kPi);
  u -= std::floor(u);
  double v = std::clamp((kPi / 2 - lat) / kPi, 0.0, 1.0);
  double fx = u * w - 0.5, fy = v * h - 0.5;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  double ax = fx - x0, ay = fy - y0;
  rgb[0] = rgb[1] = rgb[2] = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      int xx = ((x0 + i) % w + w) % w, yy = std::clamp(y0 + j, 0, h - 1);
      double wt = (i ? ax : 1 - ax) * (j ? ay : 1 - ay);
      uint32_t p = px[static_cast<size_t>(yy) * w + xx];
      rgb[0] += wt * (p >> 16 & 255), rgb[1] += wt * (p >> 8 & 255), rgb[2] += wt * (p & 255);
    }
}

Texture LoadImageFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  std::string ext = path.extension().string();
  return ext == ".jpg" || ext == ".jpeg" ? LoadJpeg(path) : LoadPng(path);
}

PlanetsAndStars::PlanetsAndStars(std::filesystem::path dir) : dir_(std::move(dir)) {}

bool PlanetsAndStars::HasRealData() const {
  std::error_code ec;
  return !dir_.empty() && std::filesystem::exists(dir_ / "BSC", ec);
}

const Texture& PlanetsAndStars::Planet(const std::string& name) {
  std::lock_guard lock(mutex_);
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  Texture t;
  if (!dir_.empty()) {
    t = LoadImageFile(dir_ / (name + ".jpg"));
    if (t.Empty()) t = LoadImageFile(dir_ / (name + ".png"));
  }
  if (t.Empty()) t = StandIn(name);
  return textures_.emplace(name, std::move(t)).first->second;
}

const std::vector<Star>& PlanetsAndStars::Stars() {
  std::lock_guard lock(mutex_);
  if (starsLoaded_) return stars_;
  starsLoaded_ = true;
  std::ifstream in(dir_ / "BSC");
  std::string line;
  while (in && std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    double dec, ra, mag;
    if (ls >> dec >> ra >> mag) stars_.push_back({ra * kPi / 12, dec * kPi / 180, mag});
  }
  if (stars_.empty()) {
    // Stand-in: a fixed pseudo-random sky with a realistic count per magnitude.
    for (int i = 0; i < 9000; ++i) {
      double u = Hash(i, 1, 7), v = Hash(i, 2, 7), m = Hash(i, 3, 7);
      stars_.push_back({u * 2 * kPi, std::asin(2 * v - 1), 6.5 - 8 * std::pow(m, 6)});
    }
  }
  return stars_;
}

void DrawPlanet(Canvas& c, const Texture& tex, const PlanetView& v) {
  double L[3] = {v.light[0], v.light[1], v.light[2]};
  double ln = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
  for (double& k : L) k /= ln;
  double ct = std::cos(v.tilt), st = std::sin(v.tilt), cr = std::cos(v.roll), sr = std::sin(v.roll);
  double R = v.radius;
  double extent = R * std::max(1.0 + v.atmosphere * 0.25, v.rings > 0 ? v.rings : 1.0) + 2;
  int x0 = static_cast<int>(std::floor(v.cx - extent)), x1 = static_cast<int>(std::ceil(v.cx + extent));
  int y0 = static_cast<int>(std::floor(v.cy - extent)), y1 = static_cast<int>(std::ceil(v.cy + extent));
  auto surface = [&](double px, double py, double rgb[3]) -> bool {
    double x = (px - v.cx) / R, y = -(py - v.cy) / R;
    double r2 = x * x + y * y;
    if (r2 > 1) return false;
    double z = std::sqrt(1 - r2);
    // Undo roll (picture plane), then tilt (about x), to body axes with +y the pole.
    double xr = x * cr + y * sr, yr = -x * sr + y * cr;
    double by = yr * ct + z * st, bz = -yr * st + z * ct;
    double lat = std::asin(std::clamp(by, -1.0, 1.0));
    double lon = v.centreLon + std::atan2(xr, bz);
    tex.Sample(lon, lat, rgb);
    double d = std::max(0.0, x * L[0] + y * L[1] + z * L[2]);
    double shade = v.ambient + (1 - v.ambient) * std::pow(d, 0.8);
    for (int k = 0; k < 3; ++k) rgb[k] *= shade;
    if (v.atmosphere > 0) {
      double rim = std::pow(1 - z, 3) * v.atmosphere * std::clamp(d * 1.5 + 0.1, 0.0, 1.0);
      rgb[0] += v.atmosphereColor.r * rim, rgb[1] += v.atmosphereColor.g * rim, rgb[2] += v.atmosphereColor.b * rim;
    }
    return true;
  };
  // Ring plane: through the centre, tilted with the planet; returns alpha and colour at a point.
  auto ring = [&](double px, double py, bool front, double rgb[3]) -> double {
    if (v.rings <= 0) return 0;
    double x = (px - v.cx) / R, y = -(py - v.cy) / R;
    double xr = x * cr + y * sr, yr = -x * sr + y * cr;
    if (std::abs(st) < 1e-3) return 0;
    // Ring plane is the body's equator: points with by = 0; solve along the view ray (z free).
    double z = -yr * ct / st;
    double bz = -yr * st + z * ct;
    double rr = std::sqrt(xr * xr + bz * bz);
    if (rr < 1.25 || rr > v.rings) return 0;
    bool isFront = z > 0;
    if (isFront != front) return 0;
    if (!front && x * x + y * y < 1) return 0;  // hidden behind the disc
    double t = (rr - 1.25) / (v.rings - 1.25);
    double dens = 0.55 + 0.35 * std::sin(t * 40) * std::sin(t * 13 + 1);
    if (t > 0.62 && t < 0.68) dens = 0.08;  // the division
    double lit = 0.35 + 0.65 * std::max(0.0, L[2] * 0.6 + 0.4);
    rgb[0] = 215 * lit, rgb[1] = 195 * lit, rgb[2] = 160 * lit;
    return std::clamp(dens, 0.0, 1.0) * 0.85;
  };
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      double acc[3] = {0, 0, 0};
      double cover = 0;
      double racc[3] = {0, 0, 0}, ralpha = 0, facc[3] = {0, 0, 0}, falpha = 0;
      const int n = 3;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          double qx = px + (sx + 0.5) / n, qy = py + (sy + 0.5) / n, rgb[3];
          if (surface(qx, qy, rgb)) {
            for (int k = 0; k < 3; ++k) acc[k] += rgb[k];
            cover += 1;
          }
          double a = ring(qx, qy, false, rgb);
          for (int k = 0; k < 3; ++k) racc[k] += rgb[k] * a;
          ralpha += a;
          a = ring(qx, qy, true, rgb);
          for (int k = 0; k < 3; ++k) facc[k] += rgb[k] * a;
          falpha += a;
        }
      double s = n * n;
      if (ralpha > 0)
        c.Blend(px, py,
                {uint8_t(std::min(255.0, racc[0] / ralpha)), uint8_t(std::min(255.0, racc[1] / ralpha)),
                 uint8_t(std::min(255.0, racc[2] / ralpha))},
                ralpha / s);
      if (cover > 0)
        c.Blend(px, py,
                {uint8_t(std::min(255.0, acc[0] / cover)), uint8_t(std::min(255.0, acc[1] / cover)),
                 uint8_t(std::min(255.0, acc[2] / cover))},
                cover / s);
      if (falpha > 0)
        c.Blend(px, py,
                {uint8_t(std::min(255.0, facc[0] / falpha)), uint8_t(std::min(255.0, facc[1] / falpha)),
                 uint8_t(std::min(255.0, facc[2] / falpha))},
                falpha / s);
    }
  if (v.atmosphere > 0) {
    // Thin halo outside the limb.
    for (int py = y0; py <= y1; ++py)
      for (int px = x0; px <= x1; ++px) {
        double d = std::hypot(px + 0.5 - v.cx, py + 0.5 - v.cy) / R;
        if (d <= 1 || d > 1.08) continue;
        double f = (1.08 - d) / 0.08;
        c.Add(px, py, v.atmosphereColor, f * f * 0.5 * v.atmosphere);
      }
  }
}

void DrawStars(Canvas& c, const std::vector<Star>& stars, double ra0, double dec0, double scale, double limitMag,
               double gain) {
  double sd0 = std::sin(dec0), cd0 = std::cos(dec0);
  for (size_t i = 0; i < stars.size(); ++i) {
    const Star& s = stars[i];
    if (s.mag > limitMag) continue;
    double dra = s.ra - ra0;
    double cosc = sd0 * std::sin(s.dec) + cd0 * std::cos(s.dec) * std::cos(dra);
    if (cosc <= 0.2) continue;
    double x = std::cos(s.dec) * std::sin(dra) / cosc;
    double y = (cd0 * std::sin(s.dec) - sd0 * std::cos(s.dec) * std::cos(dra)) / cosc;
    double px = c.W() / 2.0 - x * scale, py = c.H() / 2.0 - y * scale;
    if (px < -4 || py < -4 || px > c.W() + 4 || py > c.H() + 4) continue;
    double flux = std::pow(10.0, -0.4 * (s.mag - 1.0)) * gain;
    double tint = Hash(static_cast<int>(i), 5, 3);
    Rgb col = tint < 0.2 ? Rgb{255, 210, 170} : tint < 0.4 ? Rgb{190, 210, 255} : Rgb{255, 255, 250};
    double core = std::min(1.0, 0.25 + flux * 0.6);
    int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
    c.Add(ix, iy, col, core);
    if (flux > 0.6) {
      double r = 1.2 + std::min(3.5, std::sqrt(flux) * 1.1);
      c.Glow(px, py, r, col, std::min(1.0, flux * 0.5));
    }
    if (flux > 4) {
      // Diffraction spikes on the brightest.
      int len = static_cast<int>(std::min(10.0, 2 + std::sqrt(flux) * 1.5));
      for (int k = 1; k <= len; ++k) {
        double a = 0.5 * (1.0 - double(k) / (len + 1));
        c.Add(ix + k, iy, col, a), c.Add(ix - k, iy, col, a), c.Add(ix, iy + k, col, a), c.Add(ix, iy - k, col, a);
      }
    }
  }
}

void DrawSpaceBackground(Canvas& c, Rgb top, Rgb bottom) {
  c.VGradient(0, 0, c.W(), c.H(), top, bottom);
  // A soft diagonal band of faint light, like the galaxy seen edge-on.
  for (int y = 0; y < c.H(); ++y)
    for (int x = 0; x < c.W(); ++x) {
      double d = (x * 0.45 - y + c.H() * 0.55) / (c.H() * 0.22);
      double n = ValueNoise(x / 40.0, y / 40.0, 11) * 0.6 + ValueNoise(x / 12.0, y / 12.0, 12) * 0.4;
      double f = std::exp(-d * d) * (0.35 + 0.65 * n);
      c.Add(x, y, {60, 55, 80}, f * 0.55);
    }
}

}  // namespace mkmedia
