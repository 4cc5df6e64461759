#include "app/config/IniFile.h"

#include <unistd.h>
#include <fstream>
#include <system_error>
#include <vector>

#include "content/Text.h"

namespace app {

namespace {

// Each line keeps its own end ("" for a last line without one), so that a rewrite leaves every
// untouched byte as it was; new lines take the first line's end.
struct Line {
  std::string text;
  const char* eol;
};

struct Lines {
  std::vector<Line> lines;
  const char* eol = "\n";
};

enum class Load { kOk, kMissing, kRefused };

// The whole file, or kRefused when it is larger than any settings file has reason to be (read in
// pieces, so that a file growing under us or a device is cut off at the limit too).
Load ReadText(const std::filesystem::path& file, std::string& text) {
  text.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::error_code ec;
    return std::filesystem::exists(file, ec) || ec ? Load::kRefused : Load::kMissing;
  }
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxProfileBytes) return Load::kRefused;
  char buf[16384];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    if (text.size() + static_cast<size_t>(in.gcount()) > kMaxProfileBytes) return Load::kRefused;
    text.append(buf, static_cast<size_t>(in.gcount()));
  }
  return in.bad() ? Load::kRefused : Load::kOk;
}

Load ReadLines(const std::filesystem::path& file, Lines& out) {
  std::string text;
  const Load load = ReadText(file, text);
  if (load != Load::kOk) return load;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    Line line{text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos), ""};
    if (nl != std::string::npos) {
      line.eol = "\n";
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.eol = "\r\n";
      }
    }
    if (out.lines.empty() && nl != std::string::npos) out.eol = line.eol;
    out.lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return Load::kOk;
}

// A line before the one inserted at `at` may be the file's last, without an end of its own.
void InsertLine(Lines& f, size_t at, std::string text) {
  if (at > 0 && *f.lines[at - 1].eol == '\0') f.lines[at - 1].eol = f.eol;
  f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), f.eol});
}

// Section header: "[name]" after leading blanks; the name trimmed.
bool SectionOf(std::string_view line, std::string_view& name) {
  line = content::TrimBlanks(line);
  if (line.empty() || line.front() != '[') return false;
  line.remove_prefix(1);
  size_t close = line.find(']');
  name = content::TrimBlanks(close == std::string_view::npos ? line : line.substr(0, close));
  return true;
}

// "key=value" after leading blanks; comments (";") are not keys.
bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
  line = content::TrimBlanks(line);
  if (line.empty() || line.front() == ';') return false;
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = content::TrimBlanks(line.substr(0, eq));
  value = content::TrimBlanks(line.substr(eq + 1));
  return true;
}

// Index range [begin, end) of the section's body; begin = npos when there is no such section.
void FindSection(const Lines& f, std::string_view section, size_t& header, size_t& end) {
  header = std::string::npos;
  end = f.lines.size();
  for (size_t i = 0; i < f.lines.size(); ++i) {
    std::string_view name;
    if (!SectionOf(f.lines[i].text, name)) continue;
    if (header != std::string::npos) {
      end = i;
      return;
    }
    if (content::SameNameNoCase(name, section)) header = i;
  }
}

bool FindValue(const std::filesystem::path& file, std::string_view section, std::string_view key, std::string& value) {
  // Trimmed as the writer trims them, so that what was written is found again.
  section = content::TrimBlanks(section);
  key = content::TrimBlanks(key);
  Lines f;
  if (ReadLines(file, f) != Load::kOk) return false;
  size_t header, end;
  FindSection(f, section, header, end);
  if (header == std::string::npos) return false;
  for (size_t i = header + 1; i < end; ++i) {
    std::string_view k, v;
    if (!KeyOf(f.lines[i].text, k, v) || !content::SameNameNoCase(k, key)) continue;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    value.assign(v);
    return true;
  }
  return false;
}

// Only what reads back as written: one line each, a section without "]", a key without "=" that
// cannot be taken for a comment or a section header.
bool Writable(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  auto breaks = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
  if (section.empty() || key.empty() || breaks(section) || breaks(key)) return false;
  if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) return false;
  if (key.front() == ';' || key.front() == '[') return false;
  return !value || !breaks(*value);
}

}  // namespace

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view def) {
  std::string value;
  if (FindValue(file, section, key, value)) return value;
  return std::string(content::TrimBlanks(def));
}

int32_t ReadProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key, int32_t def) {
  std::string value;
  if (!FindValue(file, section, key, value)) return def;
  return content::ParseInt(value);
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value) {
  section = content::TrimBlanks(section);
  key = content::TrimBlanks(key);
  if (file.empty() || !Writable(section, key, value)) return false;
  Lines f;
  // A file that cannot be read, or is too large to be ours, is left alone rather than replaced.
  if (ReadLines(file, f) == Load::kRefused) return false;

  size_t header, end;
  FindSection(f, section, header, end);
  size_t found = std::string::npos;
  size_t last_entry = header;
  if (header != std::string::npos) {
    for (size_t i = header + 1; i < end; ++i) {
      if (!content::TrimBlanks(f.lines[i].text).empty()) last_entry = i;
      std::string_view k, v;
      if (found == std::string::npos && KeyOf(f.lines[i].text, k, v) && content::SameNameNoCase(k, key)) found = i;
    }
  }
  const std::string entry = value ? std::string(key) + "=" + std::string(*value) : std::string();
  if (found != std::string::npos) {
    if (value) f.lines[found].text = entry;
    else f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(found));
  } else if (value) {
    if (header != std::string::npos) {
      InsertLine(f, last_entry + 1, entry);
    } else {
      if (!f.lines.empty() && !content::TrimBlanks(f.lines.back().text).empty()) InsertLine(f, f.lines.size(), {});
      InsertLine(f, f.lines.size(), "[" + std::string(section) + "]");
      InsertLine(f, f.lines.size(), entry);
    }
  } else {
    return true;  // nothing to delete
  }

  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside the file and renamed over it, so that a failed write leaves the old one.
  std::filesystem::path temp = file;
  temp += ".tmp" + std::to_string(static_cast<long>(::getpid()));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const Line& line : f.lines) out << line.text << line.eol;
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace app
