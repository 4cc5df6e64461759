// Writes its arguments (each ended by a zero byte), then "fd N" for every open descriptor, into the file
// named by RECORDER_OUT; exits with RECORDER_EXIT (0 when unset).
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const char* out = std::getenv("RECORDER_OUT");
  if (!out) return 99;
  std::vector<int> fds;
  if (DIR* d = opendir("/proc/self/fd")) {
    int own = dirfd(d);
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      int fd = std::atoi(e->d_name);
      if (fd != own) fds.push_back(fd);
    }
    closedir(d);
  }
  std::string stdin_target;
  char buf[256] = {};
  ssize_t n = readlink("/proc/self/fd/0", buf, sizeof buf - 1);
  if (n > 0) stdin_target.assign(buf, static_cast<size_t>(n));
  FILE* f = std::fopen(out, "wb");
  if (!f) return 98;
  for (int i = 0; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
  for (int fd : fds) {
    // The record file itself is not one the parent handed down.
    if (fd == fileno(f)) continue;
    std::fprintf(f, "fd %d\n", fd);
  }
  std::fprintf(f, "stdin %s\n", stdin_target.c_str());
  std::fclose(f);
  const char* code = std::getenv("RECORDER_EXIT");
  return code ? std::atoi(code) : 0;
}
