// A private-profile (INI) reader and writer with the system's semantics: sections and keys match
// without regard to case, values are trimmed (and unquoted), the file is created on the first write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Larger files are not settings files: they read as missing and are never rewritten.
inline constexpr uintmax_t kMaxProfileBytes = uintmax_t{1} << 20;

// The value, or def when the file, the section or the key is missing.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view def);
// A decimal value (leading sign allowed, digits up to the first other character; 0 without digits),
// or def when the key is missing.
int32_t ReadProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key, int32_t def);
// Sets key = value in the section (both created when missing); no value deletes the key. The file
// and its directory are created when missing; a file that cannot be read or is over the size limit
// is left as it is and the write fails, and so are names and values that would not read back as
// written (line breaks, "]" in the section, "=" in the key, a key starting with ";" or "["). Success
// flag.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value);

}  // namespace app
