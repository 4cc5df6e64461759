#include "app/PrintScreen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/config/ErrorBox.h"
#include "platform/Host.h"
#include "platform/Png.h"
#include "platform/UserDirs.h"

namespace app {
namespace {

namespace fs = std::filesystem;

PictureSource g_source;
PrintDialog g_dialog;

uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t Get32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool Slurp(const fs::path& file, std::vector<uint8_t>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// A private file of the given suffix in dir; its name in `name`.
int MakeTemp(const fs::path& dir, const std::string& stem, const std::string& suffix, std::string& name) {
  std::string tmpl = (dir / (stem + "XXXXXX" + suffix)).string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  int fd = ::mkostemps(buf.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd >= 0) name = buf.data();
  return fd;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  const uint8_t* p = bytes.data();
  size_t n = bytes.size();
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

fs::path TemporaryDir() {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (run && *run == '/' && fs::is_directory(run, ec)) return run;
  fs::path t = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : t;
}

// Moves a file into dir under a name of the date and time; the new path, or the old one when it cannot.
fs::path KeepInDataDir(const fs::path& file) {
  host::FileSystem* files = host::Current().files;
  fs::path dir = files ? files->DataDir() : fs::path();
  if (dir.empty() || !host::MakePrivateDirs(dir)) return file;
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "Astravel print %Y-%m-%d %H.%M.%S", &tm);
  fs::path target = dir / (std::string(stamp) + ".png");
  for (int n = 2; fs::exists(target) && n < 100; ++n)
    target = dir / (std::string(stamp) + " " + std::to_string(n) + ".png");
  std::error_code ec;
  fs::rename(file, target, ec);
  if (!ec) return target;
  // Another file system: copy, then remove.
  if (!fs::copy_file(file, target, ec) || ec) return file;
  fs::remove(file, ec);
  return target;
}

}  // namespace

void SetPictureSource(PictureSource source) { g_source = std::move(source); }
void SetPrintDialog(PrintDialog dialog) { g_dialog = std::move(dialog); }

fs::path ExpandHome(const std::string& typed) {
  if (typed == "~" || typed.rfind("~/", 0) == 0) {
    fs::path home = host::HomeDir();
    if (home.empty()) return {};
    return typed.size() <= 2 ? home : home / typed.substr(2);
  }
  return typed;
}

std::string FirstFreePicturePath() {
  fs::path home = host::HomeDir();
  if (home.empty()) return {};
  for (int n = 1; n < 100000; ++n) {
    std::string name = "Astravel " + std::to_string(n) + ".png";
    std::error_code ec;
    if (!fs::exists(home / name, ec) && !ec) return "~/" + name;
  }
  return {};
}

bool WriteTitledPng(const fs::path& file, const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                    const std::string& title, bool private_file) {
  if (file.empty() || !file.is_absolute() || width <= 0 || height <= 0 ||
      pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return false;
  fs::path dir = file.parent_path();
  std::string plain;
  int fd = MakeTemp(dir, "." + file.filename().string() + ".", ".png", plain);
  if (fd < 0) return false;
  ::close(fd);
  std::vector<uint8_t> png;
  bool ok = host::WritePng(plain, pixels.data(), width, height, width) && Slurp(plain, png);
  ::unlink(plain.c_str());
  // The signature and the header chunk, then the title.
  if (!ok || png.size() < 33 || Get32(&png[12]) != 0x49484452u) return false;
  std::vector<uint8_t> chunk;
  std::string text = "Title";
  text.push_back('\0');
  for (char c : title.substr(0, kMaxPrintTitle))
    if (c != '\0') text.push_back(c);
  Put32(chunk, static_cast<uint32_t>(text.size()));
  const size_t type_at = chunk.size();
  for (char c : std::string("tEXt")) chunk.push_back(static_cast<uint8_t>(c));
  chunk.insert(chunk.end(), text.begin(), text.end());
  Put32(chunk, Crc32(chunk.data() + type_at, chunk.size() - type_at));
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());

  std::string temp;
  fd = MakeTemp(dir, "." + file.filename().string() + ".", "", temp);
  if (fd < 0) return false;
  if (!private_file) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  ok = WriteAll(fd, png) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::optional<std::string> ReadPngTitle(const fs::path& file) {
  std::vector<uint8_t> b;
  if (!Slurp(file, b) || b.size() < 8) return std::nullopt;
  size_t p = 8;
  while (p + 12 <= b.size()) {
    uint32_t len = Get32(&b[p]);
    if (len > b.size() - p - 12) break;
    if (std::memcmp(&b[p + 4], "tEXt", 4) == 0) {
      std::string data(reinterpret_cast<const char*>(&b[p + 8]), len);
      size_t z = data.find('\0');
      if (z != std::string::npos && data.substr(0, z) == "Title") return data.substr(z + 1);
    }
    p += 12 + len;
  }
  return std::nullopt;
}

int16_t PrintScreen(const char* title) {
  std::string t = title ? title : "PrintScreen";
  if (t.size() > kMaxPrintTitle) t.resize(kMaxPrintTitle);
  std::vector<uint32_t> pixels;
  int32_t w = 0, h = 0;
  if (!g_source || !g_source(pixels, w, h)) return 0;
  host::Launcher* launcher = host::Current().launcher;
  fs::path lp = launcher ? launcher->FindProgram("lp") : fs::path();
  PrintRequest request{t, !lp.empty(), FirstFreePicturePath()};
  if (!g_dialog) return 0;
  PrintChoice choice = g_dialog(request);
  switch (choice.action) {
    case PrintChoice::Action::Cancel:
      return 0;
    case PrintChoice::Action::Print: {
      if (lp.empty()) return 0;
      std::string temp;
      int fd = MakeTemp(TemporaryDir(), "astravel-print-", ".png", temp);
      if (fd < 0) return 0;
      ::close(fd);
      if (!WriteTitledPng(temp, pixels, w, h, t, true)) {
        ::unlink(temp.c_str());
        return 0;
      }
      fs::path file = temp;
      auto done = [file](int32_t status) {
        std::error_code ec;
        if (status == 0) {
          fs::remove(file, ec);
          return;
        }
        fs::path kept = KeepInDataDir(file);
        ShowErrorText(kBoxPrintKept, "The picture was not printed. It is kept in " + kept.string());
      };
      if (!launcher->Spawn({lp.string(), "-t", t, "--", file.string()}, done)) {
        done(-1);
        return 0;
      }
      return 1;
    }
    case PrintChoice::Action::Save: {
      fs::path file = ExpandHome(choice.path);
      if (file.empty() || !file.is_absolute()) return 0;
      std::error_code ec;
      if (fs::exists(file, ec) && !choice.replace_confirmed) return 0;
      return WriteTitledPng(file, pixels, w, h, t, false) ? 1 : 0;
    }
  }
  return 0;
}

}  // namespace app
