#include "app/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Host.h"
#include "platform/UserDirs.h"

namespace app {
namespace {

// A settings file is small; anything much larger is not one, and its tail is not worth keeping.
constexpr size_t kMaxFileBytes = size_t{1} << 20;

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : b_(b) {}
  int16_t S16() {
    uint16_t v = static_cast<uint16_t>(b_[p_] | (b_[p_ + 1] << 8));
    p_ += 2;
    return static_cast<int16_t>(v);
  }
  int16_t S8() { return static_cast<int16_t>(static_cast<int8_t>(b_[p_++])); }
  double F64() {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b_[p_ + static_cast<size_t>(i)];
    p_ += 8;
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
  }
  // The text up to the first zero; false when the field holds none.
  bool Text(size_t size, std::string& out) {
    const uint8_t* start = b_.data() + p_;
    p_ += size;
    const void* z = std::memchr(start, 0, size);
    if (!z) return false;
    out.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(static_cast<const uint8_t*>(z) - start));
    return true;
  }

 private:
  std::span<const uint8_t> b_;
  size_t p_ = 16;
};

class Writer {
 public:
  explicit Writer(std::array<uint8_t, kPreferencesSize>& b) : b_(b) {}
  void S16(int16_t v) {
    b_[p_++] = static_cast<uint8_t>(v & 0xFF);
    b_[p_++] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
  }
  void S8(int16_t v) { b_[p_++] = static_cast<uint8_t>(v & 0xFF); }
  void F64(double d) {
    uint64_t v;
    std::memcpy(&v, &d, sizeof v);
    for (int i = 0; i < 8; ++i) b_[p_++] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void Text(const std::string& s, size_t size) {
    size_t n = std::min(s.size(), size - 1);
    // Only the text up to a zero it may hold reads back.
    if (const void* z = std::memchr(s.data(), 0, n)) n = static_cast<size_t>(static_cast<const char*>(z) - s.data());
    std::memcpy(b_.data() + p_, s.data(), n);
    std::memset(b_.data() + p_ + n, 0, size - n);
    p_ += size;
  }
  size_t Position() const { return p_; }

 private:
  std::array<uint8_t, kPreferencesSize>& b_;
  size_t p_ = 16;
};

bool SignatureMatches(std::span<const uint8_t> b) {
  for (size_t i = 0; i < 16; ++i) {
    uint8_t a = b[i], s = static_cast<uint8_t>(kPreferencesSignature[i]);
    if (a == 0) return false;
    auto lower = [](uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; };
    if (lower(a) != lower(s)) return false;
  }
  return true;
}

int16_t Flag(int16_t v) { return v != 0 ? 1 : 0; }

bool ReadWhole(const std::filesystem::path& file, std::vector<uint8_t>& out, bool& too_large) {
  too_large = false;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  if (static_cast<uintmax_t>(st.st_size) > kMaxFileBytes) {
    too_large = true;
    ::close(fd);
    return false;
  }
  out.clear();
  uint8_t buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
    if (out.size() > kMaxFileBytes) {
      too_large = true;
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

bool IsKnownViewCode(int32_t code) {
  return code == 1025 || (code >= 1028 && code <= 1033) || (code >= 1048 && code <= 1051);
}

bool ParsePreferences(std::span<const uint8_t> bytes, Preferences& prefs) {
  if (bytes.size() < kPreferencesSize || !SignatureMatches(bytes)) return false;
  const Preferences def = prefs;
  Reader r(bytes);
  Preferences p = def;
  int16_t mode = r.S16();
  p.briefing_mode = mode >= 0 && mode <= 2 ? mode : def.briefing_mode;
  bool any = false;
  for (auto& f : p.not_played) {
    f = Flag(r.S16());
    any = any || f;
  }
  if (p.briefing_mode == 2 && !any) p.briefing_mode = 0;
  int16_t type = r.S8();
  int16_t index = r.S16();
  int16_t value = r.S16();
  int16_t code = r.S16();
  std::string name;
  bool name_ok = r.Text(kFoundNameBytes, name);
  if (type >= -1 && type <= 3) {
    p.found_type = type;
    p.found_index = index;
    p.found_value = value;
    if (name_ok) p.found_name = name;
  } else {
    // A found object of an unknown kind is no found object at all.
    p.found_type = -1;
    p.found_index = Preferences{}.found_index;
    p.found_value = Preferences{}.found_value;
    p.found_name = Preferences{}.found_name;
  }
  p.view_code = IsKnownViewCode(code) ? code : def.view_code;
  p.stickers = Flag(r.S8());
  for (auto& l : p.labels) l = Flag(r.S8());
  double step = r.F64();
  p.clock_step = std::isfinite(step) && step >= 1e-9 && step <= 1e5 ? step : def.clock_step;
  double mult = r.F64();
  p.rate_multiplier = std::isfinite(mult) && mult >= 0.001 && mult <= 1000.0 ? mult : def.rate_multiplier;
  p.fixed_step = Flag(r.S16());
  std::string browser;
  if (r.Text(kBrowserBytes, browser)) p.browser = browser;
  prefs = std::move(p);
  return true;
}

std::array<uint8_t, kPreferencesSize> EncodePreferences(const Preferences& p) {
  std::array<uint8_t, kPreferencesSize> b{};
  std::memcpy(b.data(), kPreferencesSignature, 16);
  Writer w(b);
  w.S16(p.briefing_mode);
  for (int16_t f : p.not_played) w.S16(f);
  w.S8(p.found_type);
  w.S16(p.found_index);
  w.S16(p.found_value);
  w.S16(p.view_code);
  w.Text(p.found_name, kFoundNameBytes);
  w.S8(p.stickers);
  for (int16_t l : p.labels) w.S8(l);
  w.F64(p.clock_step);
  w.F64(p.rate_multiplier);
  w.S16(p.fixed_step);
  w.Text(p.browser, kBrowserBytes);
  return b;
}

std::filesystem::path PreferencesPath(const std::string& file_name) {
  host::FileSystem* files = host::Current().files;
  if (!files || file_name.empty()) return {};
  std::filesystem::path dir = files->DataDir();
  // Never a name relative to the current directory.
  if (dir.empty() || !dir.is_absolute()) return {};
  return dir / file_name;
}

bool ReadPreferencesFile(const std::filesystem::path& file, Preferences& prefs) {
  if (file.empty() || !file.is_absolute()) return false;
  std::vector<uint8_t> bytes;
  bool too_large = false;
  if (!ReadWhole(file, bytes, too_large)) return false;
  return ParsePreferences(bytes, prefs);
}

bool WritePreferencesFile(const std::filesystem::path& file, const Preferences& prefs,
                          const std::function<bool()>& before_rename) {
  if (file.empty() || !file.is_absolute()) return false;
  std::vector<uint8_t> old;
  bool too_large = false;
  if (!ReadWhole(file, old, too_large)) {
    if (too_large) return false;
    old.clear();
  }
  auto fields = EncodePreferences(prefs);
  std::vector<uint8_t> bytes(fields.begin(), fields.end());
  if (old.size() > kPreferencesSize) bytes.insert(bytes.end(), old.begin() + kPreferencesSize, old.end());

  if (!host::MakePrivateDirs(file.parent_path())) return false;
  std::string tmpl = file.string() + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back(0);
  // mkstemp makes the file 0600.
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && before_rename) ok = before_rename();
  if (ok) ok = ::rename(name.data(), file.c_str()) == 0;
  if (!ok) ::unlink(name.data());
  return ok;
}

}  // namespace app
