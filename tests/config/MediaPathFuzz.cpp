// Media-path resolver over arbitrary names against a small tree made once per process: a name never
// reaches outside the program directory or the media root, and empty, ".", ".." and absolute
// components are refused whatever the case.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/config/MediaPaths.h"
#include "platform/Host.h"

namespace fs = std::filesystem;

namespace {

class TreeFiles : public host::FileSystem {
 public:
  fs::path config, data, program;
  fs::path ConfigDir() override { return config; }
  fs::path DataDir() override { return data; }
  fs::path ProgramDir() override { return program; }
};

int g_prompts = 0;
std::optional<std::string> CountPrompt(const app::MountRequest&) {
  ++g_prompts;
  return std::nullopt;
}
void NoQuit() {}

void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << "x";
}

bool Inside(const fs::path& p, const fs::path& dir) {
  std::error_code ec;
  const fs::path rel = fs::weakly_canonical(p, ec).lexically_relative(dir);
  return !ec && !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Made once per process and removed at exit; the files outside the two roots are the bait.
struct Tree {
  fs::path root, program, cd, data;
  TreeFiles files;
  Tree() {
    root = fs::temp_directory_path() / ("astravel_media_fuzz_" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    program = root / "bin";
    cd = root / "cd";
    data = root / "data";
    Touch(root / "SECRET.TXT");
    Touch(program / "MEDIA" / "BOTH.PIC");
    Touch(program / "Print32.DLL");
    Touch(cd / "QOR32.EXE");
    Touch(cd / "MEDIA" / "BOTH.PIC");
    Touch(cd / "Media" / "eRoom" / "lib_0.pic");
    Touch(cd / "MEDIA" / "EROOM" / "LIB_1.PIC");
    Touch(cd / "MEDIA" / "\xC3\x89T\xC3\x89.TXT");
    Touch(data / "SET.PRF");
    Touch(data / "Sub" / "X.DAT");
    files.config = root / "config";
    files.data = data;
    files.program = program;
    Touch(files.config / "VELKO.INI");
    std::ofstream(files.config / "VELKO.INI") << "[Astravel 1.1]\nCDPath=" << cd.string() << "\n";
    program = fs::canonical(program);
    cd = fs::canonical(cd);
    data = fs::canonical(data);
    host::Host h;
    h.files = &files;
    host::Install(h);
    app::SetMountPrompt(&CountPrompt);
    app::SetQuitRequest(&NoQuit);
    fs::current_path(data);
    Check(app::ReadIniSettings());
  }
  ~Tree() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    host::Install(host::Host{});
    fs::remove_all(root, ec);
  }
};

Tree& T() {
  static Tree tree;
  return tree;
}

// The rule the resolver must keep, checked on its own: one leading colon may go, and then every
// component between separators must be a plain name.
bool PlainName(std::string_view n) {
  if (!n.empty() && n.front() == ':') n.remove_prefix(1);
  if (n.empty()) return false;
  size_t start = 0;
  for (size_t i = 0; i <= n.size(); ++i) {
    if (i < n.size() && n[i] != ':' && n[i] != '\\' && n[i] != '/') continue;
    std::string_view c = n.substr(start, i - start);
    if (c.empty() || c == "." || c == "..") return false;
    start = i + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tree& t = T();
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  fs::path out;
  const bool ok = app::ResolveMediaPath(name, out);
  if (ok) {
    Check(PlainName(name));
    Check(Inside(out, t.program) || Inside(out, t.cd));
    std::error_code ec;
    Check(fs::is_regular_file(out, ec));
  }
  Check(g_prompts == 0);  // the marker is there: never a reason to ask

  std::string local(name);
  if (app::ResolveLocalFile(local)) {
    Check(PlainName(name));
    Check(Inside(fs::path(local), t.data));
  }
  return 0;
}
