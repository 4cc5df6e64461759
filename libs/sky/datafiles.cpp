// Data files of the sky engine: readers, writers and the converters from Debian's data packages.
#include "sky/datafiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "planets/bodies.h"
#include "planets/planets.h"
#include "sky/sky.h"

namespace sky {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr uint32_t kStarRecord = 32, kAsteroidRecord = 96, kCometRecord = 96;

// Little-endian helpers; the readers check every size before they use it.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutD(std::vector<uint8_t>& b, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  Put32(b, static_cast<uint32_t>(u));
  Put32(b, static_cast<uint32_t>(u >> 32));
}
void PutF(std::vector<uint8_t>& b, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  Put32(b, u);
}
void PutText(std::vector<uint8_t>& b, const char* s, size_t field) {
  size_t n = strnlen(s, field - 1);
  for (size_t k = 0; k < field; ++k) b.push_back(k < n ? static_cast<uint8_t>(s[k]) : 0);
}
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
double GetD(const uint8_t* p) {
  uint64_t u = Get32(p) | static_cast<uint64_t>(Get32(p + 4)) << 32;
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}
float GetF(const uint8_t* p) {
  uint32_t u = Get32(p);
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}
void GetText(const uint8_t* p, size_t field, char* out) {
  size_t n = 0;
  while (n < field - 1 && p[n]) {
    out[n] = static_cast<char>(p[n]);
    ++n;
  }
  std::memset(out + n, 0, field - n);
}
void CopyName(char* out, size_t field, const std::string& s) {
  std::memset(out, 0, field);
  std::memcpy(out, s.data(), std::min(field - 1, s.size()));
}

std::vector<uint8_t> Header(const char magic[8], uint32_t count, uint32_t record) {
  std::vector<uint8_t> b(magic, magic + 8);
  Put32(b, count);
  Put32(b, record);
  return b;
}

// Record area of a file after its header; null when the header is wrong.
const uint8_t* Records(const std::vector<uint8_t>& bytes, const char magic[8], uint32_t record, uint32_t& count) {
  if (bytes.size() < 16 || std::memcmp(bytes.data(), magic, 8) != 0) return nullptr;
  count = Get32(bytes.data() + 8);
  if (Get32(bytes.data() + 12) != record) return nullptr;
  if (count > (bytes.size() - 16) / record) return nullptr;
  return bytes.data() + 16;
}

bool FiniteAll(std::initializer_list<double> v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// What a record may hold. Angles that wrap are bounded only to keep their precision; epochs stay
// within a few thousand years of now; magnitudes and sizes are those of real objects with margin.
constexpr double kMaxAngle = 1000.0;                                    // rad
constexpr double kMinEpoch = 1.0e6, kMaxEpoch = 4.0e6;                  // JD, about 2000 BC .. AD 6200
bool In(double v, double lo, double hi) { return v >= lo && v <= hi; }  // false for NaN
bool Angle(double v) { return In(v, -kMaxAngle, kMaxAngle); }

std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return std::nullopt;
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return b;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, e - a + 1);
}

// ---- KStars star files: colour index and proper names by HD number ----

struct KStarsInfo {
  std::unordered_map<int32_t, float> bv;
  std::unordered_map<int32_t, std::string> names;
};

// Calls fn(record pointer, index) for each 32-byte starData record of a KStars binary star file.
template <class Fn>
bool ForEachKStarsRecord(const std::vector<uint8_t>& d, size_t recordSize, Fn fn) {
  if (d.size() < 129 || d[124] != 'S' || d[125] != 'K') return false;
  size_t p = 127;
  const size_t nFields = Get16(d.data() + p);
  p += 2 + 16 * nFields;
  if (p + 4 > d.size()) return false;
  const uint32_t nTrixels = Get32(d.data() + p);
  p += 4;
  if (nTrixels > (d.size() - p) / 12) return false;
  size_t index = 0;
  for (uint32_t t = 0; t < nTrixels; ++t) {
    const uint8_t* e = d.data() + p + 12 * t;
    const uint32_t offset = Get32(e + 4), count = Get32(e + 8);
    if (offset > d.size() || count > (d.size() - offset) / recordSize) return false;
    for (uint32_t k = 0; k < count; ++k) fn(d.data() + offset + recordSize * k, index++);
  }
  return true;
}

KStarsInfo ReadKStars(const std::filesystem::path& dir) {
  KStarsInfo info;
  if (dir.empty()) return info;
  auto named = ReadAll(dir / "namedstars.dat");
  auto names = ReadAll(dir / "starnames.dat");
  auto unnamed = ReadAll(dir / "unnamedstars.dat");
  std::vector<std::string> longNames;
  if (names) {
    ForEachKStarsRecord(*names, 40, [&](const uint8_t* r, size_t) {
      char buf[33];
      GetText(r + 8, 33, buf);
      longNames.emplace_back(buf);
    });
  }
  auto take = [&](const std::vector<uint8_t>& d, bool withNames) {
    ForEachKStarsRecord(d, 32, [&](const uint8_t* r, size_t i) {
      const int32_t hd = static_cast<int32_t>(Get32(r + 20));
      const int16_t bv = static_cast<int16_t>(Get16(r + 26));
      if (hd <= 0) return;
      info.bv.emplace(hd, bv / 100.0f);
      if (withNames && i < longNames.size() && !longNames[i].empty()) info.names.emplace(hd, longNames[i]);
    });
  };
  if (named) take(*named, true);
  if (unnamed) take(*unnamed, false);
  return info;
}

// Designation from the BSC name field: " 58Alp Ori" -> "Alp Ori", " 61    Cyg" -> "61 Cyg".
std::string Designation(const std::string& field) {
  if (field.size() < 10) return Trim(field);
  const std::string flam = Trim(field.substr(0, 3)), bayer = Trim(field.substr(3, 3)), sup = Trim(field.substr(6, 1)),
                    con = Trim(field.substr(7, 3));
  if (!bayer.empty()) return bayer + sup + " " + con;
  if (!flam.empty()) return flam + " " + con;
  return std::string();
}

// ---- A small JSON reader for the JPL small-body tables: {"fields":[...],"data":[[...],...]} ----

class Json {
 public:
  explicit Json(const std::string& s) : s_(s) {}
  bool Table(std::vector<std::string>& fields, std::vector<std::vector<std::optional<std::string>>>& rows) {
    size_t f = s_.find("\"fields\"");
    size_t d = s_.find("\"data\"");
    if (f == std::string::npos || d == std::string::npos) return false;
    p_ = s_.find('[', f);
    std::vector<std::optional<std::string>> row;
    if (p_ == std::string::npos || !Row(row)) return false;
    for (auto& v : row) fields.push_back(v.value_or(""));
    p_ = s_.find('[', d);
    if (p_ == std::string::npos) return false;
    ++p_;
    for (;;) {
      Skip();
      if (p_ >= s_.size()) return false;
      if (s_[p_] == ']') return true;
      if (s_[p_] == ',') {
        ++p_;
        continue;
      }
      row.clear();
      if (!Row(row)) return false;
      rows.push_back(std::move(row));
    }
  }

 private:
  void Skip() {
    while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_;
  }
  bool Row(std::vector<std::optional<std::string>>& out) {
    Skip();
    if (p_ >= s_.size() || s_[p_] != '[') return false;
    ++p_;
    for (;;) {
      Skip();
      if (p_ >= s_.size()) return false;
      char c = s_[p_];
      if (c == ']') {
        ++p_;
        return true;
      }
      if (c == ',') {
        ++p_;
        continue;
      }
      if (c == '"') {
        std::string v;
        ++p_;
        while (p_ < s_.size() && s_[p_] != '"') {
          if (s_[p_] == '\\' && p_ + 1 < s_.size()) ++p_;
          v += s_[p_++];
        }
        if (p_ >= s_.size()) return false;
        ++p_;
        out.emplace_back(std::move(v));
      } else if (s_.compare(p_, 4, "null") == 0) {
        p_ += 4;
        out.emplace_back(std::nullopt);
      } else {
        size_t e = p_;
        while (e < s_.size() && s_[e] != ',' && s_[e] != ']' && !std::isspace(static_cast<unsigned char>(s_[e]))) ++e;
        if (e == p_) return false;
        out.emplace_back(s_.substr(p_, e - p_));
        p_ = e;
      }
    }
  }
  const std::string& s_;
  size_t p_ = 0;
};

bool ReadTable(const std::filesystem::path& json, std::vector<std::string>& fields,
               std::vector<std::vector<std::optional<std::string>>>& rows, std::string& error) {
  auto bytes = ReadAll(json);
  if (!bytes) {
    error = "cannot read " + json.string();
    return false;
  }
  std::string text(bytes->begin(), bytes->end());
  if (!Json(text).Table(fields, rows)) {
    error = "bad table in " + json.string();
    return false;
  }
  return true;
}

int Column(const std::vector<std::string>& fields, const char* name) {
  for (size_t k = 0; k < fields.size(); ++k)
    if (fields[k] == name) return static_cast<int>(k);
  return -1;
}

double Num(const std::vector<std::optional<std::string>>& row, int col, double fallback = NAN) {
  if (col < 0 || static_cast<size_t>(col) >= row.size() || !row[col] || row[col]->empty()) return fallback;
  char* end = nullptr;
  double v = std::strtod(row[col]->c_str(), &end);
  return end && *end == 0 ? v : fallback;
}

std::string Str(const std::vector<std::optional<std::string>>& row, int col) {
  if (col < 0 || static_cast<size_t>(col) >= row.size() || !row[col]) return std::string();
  return Trim(*row[col]);
}

// "     1 Ceres (A801 AA)" -> "Ceres"; "(2001 AB)" -> "2001 AB".
std::string AsteroidName(const std::string& full) {
  std::string s = Trim(full);
  size_t k = 0;
  while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
  if (k > 0 && k < s.size() && s[k] == ' ') s = Trim(s.substr(k));
  size_t paren = s.find(" (");
  if (paren != std::string::npos && paren > 0) s = s.substr(0, paren);
  if (!s.empty() && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  return s;
}

bool NameLess(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k) {
    int ca = std::tolower(static_cast<unsigned char>(a[k])), cb = std::tolower(static_cast<unsigned char>(b[k]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

bool WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(f);
}

}  // namespace

bool ValidStar(const Star& s) {
  // The brightest catalogue star is -1.5; B-V of real stars lies within -0.5..3.
  return In(s.ra, -kMaxAngle, kMaxAngle) && In(s.dec, -kPi / 2 - 1e-9, kPi / 2 + 1e-9) && In(s.mag, -2.0, 20.0) &&
         (std::isnan(s.bv) || In(s.bv, -1.0, 5.0));
}

bool ValidAsteroid(const Asteroid& a) {
  // Bound orbits out to the inner Oort cloud; H of the largest dwarf planets is about -1; diameters
  // below 0 are estimates from H, up to Pluto's size and more.
  return In(a.a, 1e-3, 1e4) && In(a.e, 0.0, 0.9999) && In(a.i, 0.0, kPi) && Angle(a.node) && Angle(a.peri) &&
         Angle(a.M) && In(a.epoch, kMinEpoch, kMaxEpoch) && In(a.H, -5.0, 40.0) && In(a.G, -1.0, 2.0) &&
         In(a.diameter, -2e4, 2e4);
}

bool ValidComet(const Comet& c) {
  // Interstellar visitors reach e = 3.4; a sungrazer's q is a few thousandths of an AU.
  return In(c.q, 1e-4, 1e3) && In(c.e, 0.0, 100.0) && In(c.i, 0.0, kPi) && Angle(c.node) && Angle(c.peri) &&
         In(c.tp, kMinEpoch, kMaxEpoch) && In(c.M1, -5.0, 40.0) && In(c.K1, -20.0, 60.0);
}

bool ParseStars(const std::vector<uint8_t>& bytes, std::vector<Star>& out) {
  out.clear();
  uint32_t n = 0;
  const uint8_t* r = Records(bytes, "ASKYSTR1", kStarRecord, n);
  if (!r) return false;
  out.reserve(n);
  for (uint32_t k = 0; k < n; ++k, r += kStarRecord) {
    Star s{};
    s.ra = Get32(r) * (2.0 * kPi / 4294967296.0);
    s.dec = static_cast<int32_t>(Get32(r + 4)) * (kPi / 2147483648.0);
    s.mag = static_cast<int16_t>(Get16(r + 8)) / 100.0f;
    const int16_t bv = static_cast<int16_t>(Get16(r + 10));
    s.bv = bv == -32768 ? NAN : bv / 1000.0f;
    s.bsc = Get16(r + 12);
    GetText(r + 16, 16, s.name);
    if (ValidStar(s)) out.push_back(s);
  }
  // The picture walks the stars brightest first and stops at its limit.
  std::stable_sort(out.begin(), out.end(), [](const Star& a, const Star& b) { return a.mag < b.mag; });
  return true;
}

std::vector<uint8_t> EncodeStars(const std::vector<Star>& stars) {
  std::vector<uint8_t> b = Header("ASKYSTR1", static_cast<uint32_t>(stars.size()), kStarRecord);
  for (const Star& s : stars) {
    double ra = std::fmod(s.ra, 2.0 * kPi);
    if (ra < 0) ra += 2.0 * kPi;
    Put32(b, static_cast<uint32_t>(std::llround(ra / (2.0 * kPi) * 4294967296.0) & 0xFFFFFFFFll));
    Put32(b,
          static_cast<uint32_t>(static_cast<int32_t>(std::llround(std::clamp(s.dec / kPi, -0.5, 0.5) * 2147483647.0))));
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s.mag, -30.0f, 300.0f) * 100.0f))));
    Put16(b, static_cast<uint16_t>(std::isnan(s.bv)
                                       ? int16_t(-32768)
                                       : static_cast<int16_t>(std::lround(std::clamp(s.bv, -5.0f, 5.0f) * 1000.0f))));
    Put16(b, s.bsc);
    Put16(b, 0);
    PutText(b, s.name, 16);
  }
  return b;
}

bool ParseAsteroids(const std::vector<uint8_t>& bytes, std::vector<Asteroid>& out) {
  out.clear();
  uint32_t n = 0;
  const uint8_t* r = Records(bytes, "ASKYAST1", kAsteroidRecord, n);
  if (!r) return false;
  out.reserve(n);
  for (uint32_t k = 0; k < n; ++k, r += kAsteroidRecord) {
    Asteroid a{};
    a.a = GetD(r);
    a.e = GetD(r + 8);
    a.i = GetD(r + 16);
    a.node = GetD(r + 24);
    a.peri = GetD(r + 32);
    a.M = GetD(r + 40);
    a.epoch = GetD(r + 48);
    a.H = GetF(r + 56);
    a.G = GetF(r + 60);
    a.diameter = GetF(r + 64);
    GetText(r + 68, 28, a.name);
    if (ValidAsteroid(a)) out.push_back(a);
  }
  return true;
}

std::vector<uint8_t> EncodeAsteroids(const std::vector<Asteroid>& list) {
  std::vector<uint8_t> b = Header("ASKYAST1", static_cast<uint32_t>(list.size()), kAsteroidRecord);
  for (const Asteroid& a : list) {
    for (double v : {a.a, a.e, a.i, a.node, a.peri, a.M, a.epoch}) PutD(b, v);
    PutF(b, a.H);
    PutF(b, a.G);
    PutF(b, a.diameter);
    PutText(b, a.name, 28);
  }
  return b;
}

bool ParseComets(const std::vector<uint8_t>& bytes, std::vector<Comet>& out) {
  out.clear();
  uint32_t n = 0;
  const uint8_t* r = Records(bytes, "ASKYCOM1", kCometRecord, n);
  if (!r) return false;
  out.reserve(n);
  for (uint32_t k = 0; k < n; ++k, r += kCometRecord) {
    Comet c{};
    c.q = GetD(r);
    c.e = GetD(r + 8);
    c.i = GetD(r + 16);
    c.node = GetD(r + 24);
    c.peri = GetD(r + 32);
    c.tp = GetD(r + 40);
    c.M1 = GetF(r + 48);
    c.K1 = GetF(r + 52);
    c.group = Get16(r + 56);
    GetText(r + 60, 36, c.name);
    if (ValidComet(c)) out.push_back(c);
  }
  return true;
}

std::vector<uint8_t> EncodeComets(const std::vector<Comet>& list) {
  std::vector<uint8_t> b = Header("ASKYCOM1", static_cast<uint32_t>(list.size()), kCometRecord);
  for (const Comet& c : list) {
    for (double v : {c.q, c.e, c.i, c.node, c.peri, c.tp}) PutD(b, v);
    PutF(b, c.M1);
    PutF(b, c.K1);
    Put16(b, c.group);
    Put16(b, 0);
    PutText(b, c.name, 36);
  }
  return b;
}

std::string TextureFileName(int32_t body) {
  char name[32];
  std::snprintf(name, sizeof name, kSkyMapFilePattern, static_cast<int>(std::clamp(body, 0, 99)));
  return name;
}

bool ParseTexture(const std::vector<uint8_t>& bytes, int32_t body, Texture& out) {
  out = Texture{};
  if (bytes.size() < 20 || std::memcmp(bytes.data(), "ASKYTEX1", 8) != 0) return false;
  const uint32_t b = Get32(bytes.data() + 8), w = Get32(bytes.data() + 12), h = Get32(bytes.data() + 16);
  if (b != static_cast<uint32_t>(body) || h < 4 || h > 1024 || w != 2 * h) return false;
  if (bytes.size() != 20 + static_cast<size_t>(w) * h * 3) return false;
  out.body = body;
  out.width = static_cast<int32_t>(w);
  out.height = static_cast<int32_t>(h);
  out.rgb.assign(bytes.begin() + 20, bytes.end());
  return true;
}

std::vector<uint8_t> EncodeTexture(const Texture& t) {
  std::vector<uint8_t> b(reinterpret_cast<const uint8_t*>("ASKYTEX1"),
                         reinterpret_cast<const uint8_t*>("ASKYTEX1") + 8);
  Put32(b, static_cast<uint32_t>(t.body));
  Put32(b, static_cast<uint32_t>(t.width));
  Put32(b, static_cast<uint32_t>(t.height));
  b.insert(b.end(), t.rgb.begin(), t.rgb.end());
  return b;
}

bool ConvertBrightStars(const std::filesystem::path& bsc, const std::filesystem::path& kstarsDir,
                        std::vector<Star>& out, std::string& error) {
  out.clear();
  std::ifstream f(bsc);
  if (!f) {
    error = "cannot read " + bsc.string();
    return false;
  }
  const KStarsInfo info = ReadKStars(kstarsDir);
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t q1 = line.find('"'), q2 = line.find('"', q1 == std::string::npos ? 0 : q1 + 1);
    if (q1 == std::string::npos || q2 == std::string::npos) continue;
    std::istringstream head(line.substr(0, q1)), tail(line.substr(q2 + 1));
    double dec, raHours, mag;
    long bsn = 0, hd = 0;
    if (!(head >> dec >> raHours >> mag)) continue;
    tail >> bsn >> hd;
    if (!FiniteAll({dec, raHours, mag}) || std::fabs(dec) > 90 || raHours < 0 || raHours > 24) continue;
    Star s{};
    s.ra = raHours * 15.0 * kDeg;
    s.dec = dec * kDeg;
    s.mag = static_cast<float>(mag);
    s.bsc = static_cast<uint16_t>(std::clamp(bsn, 0l, 65535l));
    auto bv = info.bv.find(static_cast<int32_t>(hd));
    s.bv = bv != info.bv.end() ? bv->second : NAN;
    auto nm = info.names.find(static_cast<int32_t>(hd));
    CopyName(s.name, 16, nm != info.names.end() ? nm->second : Designation(line.substr(q1 + 1, q2 - q1 - 1)));
    if (ValidStar(s)) out.push_back(s);
  }
  std::stable_sort(out.begin(), out.end(), [](const Star& a, const Star& b) { return a.mag < b.mag; });
  if (out.empty()) error = "no stars in " + bsc.string();
  return !out.empty();
}

bool ConvertAsteroids(const std::filesystem::path& json, std::vector<Asteroid>& out, std::string& error) {
  out.clear();
  std::vector<std::string> fields;
  std::vector<std::vector<std::optional<std::string>>> rows;
  if (!ReadTable(json, fields, rows, error)) return false;
  const int cName = Column(fields, "full_name"), cH = Column(fields, "H"), cG = Column(fields, "G"),
            cD = Column(fields, "diameter"), cEpoch = Column(fields, "epoch_mjd"), cE = Column(fields, "e"),
            cA = Column(fields, "a"), cI = Column(fields, "i"), cOm = Column(fields, "om"), cW = Column(fields, "w"),
            cMa = Column(fields, "ma");
  if (cName < 0 || cA < 0 || cE < 0 || cI < 0 || cOm < 0 || cW < 0 || cMa < 0 || cEpoch < 0) {
    error = "missing columns in " + json.string();
    return false;
  }
  for (const auto& r : rows) {
    Asteroid a{};
    a.a = Num(r, cA);
    a.e = Num(r, cE);
    a.i = Num(r, cI) * kDeg;
    a.node = Num(r, cOm) * kDeg;
    a.peri = Num(r, cW) * kDeg;
    a.M = Num(r, cMa) * kDeg;
    a.epoch = Num(r, cEpoch) + 2400000.5;
    a.H = static_cast<float>(Num(r, cH, 15.0));
    a.G = static_cast<float>(Num(r, cG, 0.15));
    a.diameter = static_cast<float>(Num(r, cD, -1.0));
    if (!FiniteAll({a.a, a.e, a.i, a.node, a.peri, a.M, a.epoch}) || a.a <= 0 || a.e < 0 || a.e >= 1) continue;
    if (a.diameter <= 0) {
      // Size from the absolute magnitude with a typical albedo of 0.15.
      a.diameter = static_cast<float>(-(1329.0 / std::sqrt(0.15)) * std::pow(10.0, -a.H / 5.0));
    }
    if (!ValidAsteroid(a)) continue;
    CopyName(a.name, 28, AsteroidName(Str(r, cName)));
    out.push_back(a);
  }
  if (out.size() > 65535) out.resize(65535);
  return !out.empty();
}

bool ConvertComets(const std::filesystem::path& json, std::vector<Comet>& out, std::string& error) {
  out.clear();
  std::vector<std::string> fields;
  std::vector<std::vector<std::optional<std::string>>> rows;
  if (!ReadTable(json, fields, rows, error)) return false;
  const int cName = Column(fields, "full_name"), cQ = Column(fields, "q"), cE = Column(fields, "e"),
            cI = Column(fields, "i"), cW = Column(fields, "w"), cOm = Column(fields, "om"), cTp = Column(fields, "tp"),
            cM1 = Column(fields, "M1"), cK1 = Column(fields, "K1");
  if (cName < 0 || cQ < 0 || cE < 0 || cI < 0 || cW < 0 || cOm < 0 || cTp < 0) {
    error = "missing columns in " + json.string();
    return false;
  }
  std::map<std::string, uint16_t> groups;
  for (const auto& r : rows) {
    Comet c{};
    c.q = Num(r, cQ);
    c.e = Num(r, cE);
    c.i = Num(r, cI) * kDeg;
    c.peri = Num(r, cW) * kDeg;
    c.node = Num(r, cOm) * kDeg;
    c.tp = Num(r, cTp);
    c.M1 = static_cast<float>(Num(r, cM1, 12.0));
    c.K1 = static_cast<float>(Num(r, cK1, 10.0));
    if (!ValidComet(c)) continue;
    const std::string name = Str(r, cName);
    CopyName(c.name, 36, name);
    auto it = groups.find(c.name);
    if (it == groups.end()) {
      if (groups.size() >= 65535) continue;
      it = groups.emplace(c.name, static_cast<uint16_t>(groups.size() + 1)).first;
    }
    c.group = it->second;
    out.push_back(c);
    if (out.size() >= 32767) break;  // indices travel as 16-bit signed values
  }
  return !out.empty();
}

std::vector<uint8_t> BuildPlanetCatalog() {
  std::vector<uint8_t> b;
  for (int body = 0; body < kBodyCount; ++body) PutText(b, planets::BodyName(body), 64);
  return b;
}

std::vector<uint8_t> BuildAsteroidIndex(const std::vector<Asteroid>& list) {
  std::vector<size_t> order(list.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return NameLess(list[a].name, list[b].name); });
  std::vector<uint8_t> b;
  for (size_t k : order) {
    if (k > 65535 || !list[k].name[0]) continue;
    b.push_back(static_cast<uint8_t>(k >> 8));
    b.push_back(static_cast<uint8_t>(k));
    PutText(b, list[k].name, 16);
  }
  return b;
}

std::vector<uint8_t> BuildCometIndex(const std::vector<Comet>& list) {
  std::map<uint16_t, std::string> groups;
  for (const Comet& c : list) groups.emplace(c.group, c.name);
  std::vector<std::pair<std::string, uint16_t>> rows(groups.size());
  size_t k = 0;
  for (auto& [g, n] : groups) rows[k++] = {n, g};
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return NameLess(a.first, b.first); });
  std::vector<uint8_t> b;
  for (auto& [n, g] : rows) {
    PutText(b, n.c_str(), 30);
    b.push_back(static_cast<uint8_t>(g >> 8));
    b.push_back(static_cast<uint8_t>(g));
    b.push_back(0);
    b.push_back(0);
  }
  return b;
}

bool WriteSkyMedia(const std::filesystem::path& root, const DataSources& sources, std::string& error) {
  bool any = false;
  std::string e;
  std::vector<Star> stars;
  if (ConvertBrightStars(sources.bsc, sources.kstars, stars, e))
    any |= WriteFile(root / "SKY" / "STARS.DAT", EncodeStars(stars));
  else error += e + "; ";
  std::vector<Asteroid> asteroids;
  if (ConvertAsteroids(sources.kstars / "asteroids.dat", asteroids, e))
    any |= WriteFile(root / "SKY" / "ASTEROID.DAT", EncodeAsteroids(asteroids));
  else error += e + "; ";
  std::vector<Comet> comets;
  if (ConvertComets(sources.kstars / "comets.dat", comets, e))
    any |= WriteFile(root / "SKY" / "COMETS.DAT", EncodeComets(comets));
  else error += e + "; ";
  any |= WriteFile(root / "CATALOGS" / "PL_INFO.DAT", BuildPlanetCatalog());
  WriteFile(root / "INDEX" / "FASTRDS.IDX", BuildAsteroidIndex(asteroids));
  WriteFile(root / "INDEX" / "FCOMNAM.IDX", BuildCometIndex(comets));
  return any;
}

}  // namespace sky
