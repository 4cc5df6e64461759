// INI reader and writer over arbitrary file contents. The first three bytes give the lengths of the
// section, key and value that follow; the rest is the file. A write that succeeds must read back
// and leave other keys as they were; one that fails must leave the file alone.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/config/IniFile.h"
#include "content/Text.h"

namespace fs = std::filesystem;

namespace {

// Made once per process and removed at exit.
struct TempDir {
  fs::path dir;
  TempDir() {
    dir = fs::temp_directory_path() / ("astravel_ini_fuzz_" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

const fs::path& File() {
  static TempDir temp;
  static const fs::path file = temp.dir / "VELKO.INI";
  return file;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// What reading gives back for a written value: trimmed, one pair of quotes taken off.
std::string ReadBack(std::string_view v) {
  while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (content::UpperChar(static_cast<uint8_t>(a[i])) != content::UpperChar(static_cast<uint8_t>(b[i]))) return false;
  return true;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  size_t lens[3] = {static_cast<size_t>(data[0] % 16), static_cast<size_t>(data[1] % 16),
                    static_cast<size_t>(data[2] % 16)};
  in.remove_prefix(3);
  std::string_view parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = in.substr(0, lens[i]);
    in.remove_prefix(parts[i].size());
  }
  const std::string_view section = parts[0], key = parts[1], value = parts[2];
  const std::string_view other = SameName(key, "StartScreen") ? "CDPath" : "StartScreen";

  const fs::path& file = File();
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(in.data(), static_cast<std::streamsize>(in.size()));
  (void)app::ReadProfileString(file, section, key, " dflt ");
  (void)app::ReadProfileInt(file, section, key, -1);
  const std::string other_before = app::ReadProfileString(file, section, other, "\x01");

  const std::string before = Contents(file);
  if (!app::WriteProfileString(file, section, key, value)) {
    Check(Contents(file) == before);
    return 0;
  }
  Check(app::ReadProfileString(file, section, key, "\x01") == ReadBack(value));
  Check(app::ReadProfileString(file, section, other, "\x01") == other_before);
  // The same write again has nothing left to change.
  const std::string once = Contents(file);
  Check(app::WriteProfileString(file, section, key, value));
  Check(Contents(file) == once);
  Check(app::WriteProfileString(file, section, key, std::nullopt));
  return 0;
}
