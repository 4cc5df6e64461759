#include "platform/UserDirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace host {

std::filesystem::path HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  std::vector<char> buf(16384);
  struct passwd pw {};
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

std::filesystem::path UserDir(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  if (v && *v == '/') return std::filesystem::path(v) / "astravel";
  std::filesystem::path home = HomeDir();
  if (home.empty()) return {};
  return home / fallback / "astravel";
}

std::filesystem::path PicturesDir() {
  std::filesystem::path home = HomeDir();
  if (home.empty()) return {};
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path file = (cfg && *cfg == '/' ? std::filesystem::path(cfg) : home / ".config") / "user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    std::filesystem::path dir;
    if (v.rfind("$HOME/", 0) == 0) dir = home / v.substr(6);
    else if (!v.empty() && v[0] == '/') dir = v;
    else continue;
    std::error_code ec;
    // The desktop's own way of saying "no pictures directory" is the home itself.
    if (dir != home && std::filesystem::is_directory(dir, ec)) return dir;
  }
  return {};
}

bool MakePrivateDirs(const std::filesystem::path& dir) {
  if (dir.empty() || !dir.is_absolute()) return false;
  std::filesystem::path p;
  for (const auto& part : dir) {
    p /= part;
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
      continue;
    }
    if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace host
