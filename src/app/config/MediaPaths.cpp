#include "app/config/MediaPaths.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "app/ProcessState.h"
#include "app/config/ErrorBox.h"
#include "app/config/IniFile.h"
#include "app/config/Strings.h"
#include "content/Charset.h"
#include "content/MediaHooks.h"
#include "content/Text.h"
#include "platform/Host.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> AbortPrompt(const MountRequest&) { return std::nullopt; }
void SetQuittingFlag() { SetQuitting(true); }

struct State {
  fs::path program_dir;  // absolute, without a trailing separator
  std::string cd_path;   // NormalizeCdPath form; empty until the settings are read
  fs::path media_root;   // cd_path as a path
  int32_t start_screen = -1;
  std::string browser;
  fs::path override_root;
  MountPrompt prompt = &AbortPrompt;
  QuitRequest quit = &SetQuittingFlag;
  bool prompting = false;  // the mount screen is up (it may load media of its own)
};

State& S() {
  static State state;
  return state;
}

// One media-path component: as the program spells it (Windows-1252) and as the host does (UTF-8).
struct Component {
  std::string ansi;
  std::string host;
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsSeparator(char c) { return c == ':' || c == '\\' || c == '/'; }

bool IsDriveForm(std::string_view s) { return s.size() >= 2 && IsAsciiLetter(s[0]) && s[1] == ':'; }

// Only relative names made of plain components may reach the file system.
bool Split(std::string_view name, std::vector<Component>& out) {
  out.clear();
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  if (name.empty()) return false;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !IsSeparator(name[i])) continue;
    std::string_view c = name.substr(start, i - start);
    if (c.empty() || c == "." || c == ".." || c.find('\0') != std::string_view::npos) return false;
    out.push_back({std::string(c), content::AnsiToUtf8(c)});
    start = i + 1;
  }
  return true;
}

// Walks the components below base, each matched exactly first, then without regard to case; when
// several directories match (a tree copied onto a case-sensitive disk), each is tried in name order.
bool LookupFrom(const fs::path& dir, const std::vector<Component>& comps, size_t i, fs::path& out) {
  std::error_code ec;
  const bool last = i + 1 == comps.size();
  auto fits = [&](const fs::path& p) {
    fs::file_status st = fs::status(p, ec);
    return last ? fs::is_regular_file(st) : fs::is_directory(st);
  };
  auto descend = [&](const fs::path& p) {
    if (!fits(p)) return false;
    if (last) {
      out = p;
      return true;
    }
    return LookupFrom(p, comps, i + 1, out);
  };
  const fs::path exact = dir / comps[i].host;
  if (descend(exact)) return true;
  std::vector<std::string> names;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string fname = it->path().filename().string();
    if (fname != comps[i].host && content::SameNameNoCase(content::Utf8ToAnsi(fname), comps[i].ansi))
      names.push_back(fname);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& n : names)
    if (descend(dir / n)) return true;
  return false;
}

bool Lookup(const fs::path& base, const std::vector<Component>& comps, fs::path& out) {
  if (base.empty() || comps.empty()) return false;
  return LookupFrom(base, comps, 0, out);
}

fs::path Literal(const fs::path& base, const std::vector<Component>& comps) {
  fs::path p = base;
  for (const Component& c : comps) p /= c.host;
  return p;
}

fs::path RootPath(std::string_view cd_path) {
  // A drive form comes from a settings file written elsewhere; it names no directory on this host.
  if (cd_path.empty() || IsDriveForm(cd_path)) return {};
  return fs::path(std::string(cd_path));
}

bool HasMarker(const fs::path& root) {
  fs::path marker;
  if (!Lookup(root, {Component{kMarkerFile, kMarkerFile}}, marker)) return false;
  base::ScopedFile f(base::FileOpen(marker, base::kFileRead));
  return f.IsOpen();
}

bool CdIsProgramDir() {
  const State& s = S();
  return s.cd_path == NormalizeCdPath(s.program_dir.string());
}

void InstallHooks() {
  content::SetMediaResolver(&ResolveMediaPath);
  content::SetErrorReporter(&ShowErrorText);
}

}  // namespace

std::string NormalizeCdPath(std::string_view path) {
  path = content::TrimBlanks(path);
  if (path.empty()) return {};
  std::string s(path);
  if (IsDriveForm(s)) {
    std::replace(s.begin(), s.end(), '/', '\\');
    if (s.back() != '\\') s += '\\';
    content::UpperCase(s.data(), s.size());
    return s;
  }
  std::error_code ec;
  fs::path p(s);
  if (p.is_relative()) {
    fs::path abs = fs::absolute(p, ec);
    if (!ec) p = abs;
  }
  std::string t = p.lexically_normal().string();
  if (t.empty() || t.back() != '/') t += '/';
  return t;
}

bool ReadIniSettings() {
  State& s = S();
  host::FileSystem* files = host::Current().files;
  fs::path program = files != nullptr ? files->ProgramDir() : fs::path();
  if (program.empty()) {
    ShowError(kStrPathInitError);
    return false;
  }
  std::error_code ec;
  if (program.is_relative()) program = fs::absolute(program, ec);
  program = program.lexically_normal();
  if (program.has_relative_path() && !program.has_filename()) program = program.parent_path();
  s.program_dir = program;

  s.cd_path.clear();
  s.media_root.clear();
  s.start_screen = -1;
  s.browser.clear();
  if (IniFileExists()) {
    s.cd_path = ReadIniString("CDPath", "");
    s.start_screen = ReadProfileInt(IniFilePath(), IniSection(), "StartScreen", -1);
    s.browser = ReadIniString("INetBrowser", "");
  }
  if (!s.override_root.empty()) s.cd_path = s.override_root.string();

  // Installed before the mount screen can run, so that it may show media beside the program.
  InstallHooks();
  if (!s.cd_path.empty()) {
    s.cd_path = NormalizeCdPath(s.cd_path);
    s.media_root = RootPath(s.cd_path);
    if (!CdIsProgramDir() && !LocateCd()) return false;
  } else {
    s.cd_path = NormalizeCdPath(s.program_dir.string());
    s.media_root = RootPath(s.cd_path);
  }
  return true;
}

bool LocateCd() {
  State& s = S();
  if (HasMarker(RootPath(s.cd_path))) return true;
  if (IsQuitting() || s.prompting) return false;  // modal screens are refused once quitting

  const std::string title(GetString(kStrProductTitle));
  MountRequest request;
  request.caption = title;
  request.prompt = FormatText("Please mount %s CD-ROM.", title);
  request.label = "Enter drive letter where";
  request.label2 = FormatText("%s CD resides :", title);
  request.suggestion = IsDriveForm(s.cd_path) ? std::string() : s.cd_path;
  for (;;) {
    s.prompting = true;
    std::optional<std::string> chosen = s.prompt != nullptr ? s.prompt(request) : std::nullopt;
    s.prompting = false;
    if (!chosen) return false;
    std::string cd = NormalizeCdPath(*chosen);
    if (HasMarker(RootPath(cd))) {
      s.cd_path = cd;
      s.media_root = RootPath(cd);
      break;
    }
    request.retry = true;
    request.suggestion = *chosen;
  }
  // The command line's root is for this run only; otherwise the next run finds the media unasked.
  if (s.override_root.empty()) WriteIniString("CDPath", s.cd_path);
  return true;
}

bool ResolveMediaPath(std::string_view name, fs::path& out) {
  out.clear();
  State& s = S();
  if (s.program_dir.empty()) return false;
  std::vector<Component> comps;
  if (!Split(name, comps)) return false;
  if (Lookup(s.program_dir, comps, out)) return true;
  if (!CdIsProgramDir() && Lookup(s.media_root, comps, out)) return true;
  if (s.prompting) {
    // Media of the mount screen itself: no second prompt, and no reason to quit.
    out = Literal(s.media_root.empty() ? s.program_dir : s.media_root, comps);
    return false;
  }
  if (!LocateCd()) {
    if (s.quit != nullptr) s.quit();
    out = Literal(s.media_root.empty() ? s.program_dir : s.media_root, comps);
    return false;
  }
  if (Lookup(s.media_root, comps, out)) return true;
  out = Literal(s.media_root, comps);
  return false;
}

base::FileHandle OpenMediaFile(std::string_view name, int32_t mode) {
  fs::path file;
  if (!ResolveMediaPath(name, file)) return base::kNoFile;
  return base::FileOpen(file, mode);
}

bool ResolveLocalFile(std::string& name) {
  std::string_view n = name;
  if (!n.empty() && n.front() == ':') n.remove_prefix(1);
  if (IsDriveForm(n)) return false;  // a drive names nothing relative to this directory
  std::vector<Component> comps;
  if (!Split(name, comps)) return false;  // Split takes the one leading colon off itself
  fs::path found;
  if (!Lookup(".", comps, found)) return false;
  std::error_code ec;
  fs::path rel = found.lexically_relative(".");
  name = rel.empty() ? found.string() : rel.string();
  return true;
}

void SetMountPrompt(MountPrompt prompt) { S().prompt = prompt != nullptr ? prompt : &AbortPrompt; }
void SetQuitRequest(QuitRequest request) { S().quit = request != nullptr ? request : &SetQuittingFlag; }

void SetMediaRootOverride(const fs::path& dir) {
  std::error_code ec;
  fs::path p = dir;
  if (!p.empty() && p.is_relative()) {
    fs::path abs = fs::absolute(p, ec);
    if (!ec) p = abs;
  }
  S().override_root = p;
}

const fs::path& ProgramDir() { return S().program_dir; }
const fs::path& MediaRoot() { return S().media_root; }
int32_t IniStartScreen() { return S().start_screen; }
const std::string& IniBrowser() { return S().browser; }

fs::path IniFilePath() {
  host::FileSystem* files = host::Current().files;
  if (files == nullptr) return {};
  fs::path dir = files->ConfigDir();
  if (dir.empty()) return {};
  return dir / std::string(GetString(kStrIniFileName));
}

std::string IniSection() {
  return std::string(GetString(kStrProductTitle)) + " " + std::string(GetString(kStrVersion));
}

bool IniFileExists() {
  fs::path file = IniFilePath();
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(file, ec);
}

std::string ReadIniString(std::string_view key, std::string_view def) {
  return ReadProfileString(IniFilePath(), IniSection(), key, def);
}

bool WriteIniString(std::string_view key, std::string_view value) {
  fs::path file = IniFilePath();
  return !file.empty() && WriteProfileString(file, IniSection(), key, value);
}

void ResetConfiguration() {
  S() = State{};
  content::SetMediaResolver(nullptr);
  content::SetErrorReporter(nullptr);
}

}  // namespace app
