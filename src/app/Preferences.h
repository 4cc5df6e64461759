// The preferences file: 335 bytes of fixed fields, little-endian, read field by field. Only the data
// directory's copy is read or written, by its full path.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace app {

inline constexpr size_t kPreferencesSize = 335;
inline constexpr char kPreferencesSignature[] = "WIN QOR ver 1.01";  // 16 characters, no terminator
inline constexpr size_t kFoundNameBytes = 20;
inline constexpr size_t kBrowserBytes = 256;

struct Preferences {
  int16_t briefing_mode = 2;  // 0 never, 1 always, 2 each room once
  std::array<int16_t, 5> not_played = {1, 1, 1, 1, 1};
  int16_t found_type = -1;  // -1 none, 0-3
  int16_t found_index = 0;
  int16_t found_value = 0;
  int16_t view_code = 1025;
  std::string found_name = "0";  // at most 19 bytes
  int16_t stickers = 1;
  std::array<int16_t, 5> labels = {0, 0, 0, 0, 0};
  double clock_step = 1.0 / 1440.0;  // days per tick
  double rate_multiplier = 1.0;
  int16_t fixed_step = 0;
  std::string browser;  // host path bytes, at most 255; the INI's "INetBrowser" by default

  bool operator==(const Preferences&) const = default;
};

// View direction codes the bridge knows: the edge view, the pilot directions and the found objects.
bool IsKnownViewCode(int32_t code);

// Reads the fields of a file's bytes into prefs. A file shorter than 335 bytes or with another signature
// (compared without regard to letter case) is foreign: false, and prefs stays as it was. Otherwise each
// field that fails its check takes the value prefs held before (the caller's defaults).
bool ParsePreferences(std::span<const uint8_t> bytes, Preferences& prefs);
// The 335 bytes of the fields.
std::array<uint8_t, kPreferencesSize> EncodePreferences(const Preferences& prefs);

// The preferences file in the data directory; empty when the host has none.
std::filesystem::path PreferencesPath(const std::string& file_name);

// False when the file is missing, unreadable or foreign (prefs unchanged).
bool ReadPreferencesFile(const std::filesystem::path& file, Preferences& prefs);
// The 335 bytes, then whatever the old file held beyond them, written to a private temporary file in the
// same directory, flushed and renamed over the old one. Any failure leaves the old file as it was.
// before_rename is a test's chance to fail the write at its last step.
bool WritePreferencesFile(const std::filesystem::path& file, const Preferences& prefs,
                          const std::function<bool()>& before_rename = {});

}  // namespace app
