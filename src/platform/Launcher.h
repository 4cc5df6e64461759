// Starting other programs: an argument vector through posix_spawn, never a shell; stdin from /dev/null,
// nothing above descriptor 2 inherited, the program's own environment. Nothing waits: the idle pass reaps.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host {

// How a child ended: its exit code, or 128 + the signal that ended it.
using ExitHandler = std::function<void(int32_t status)>;

class ProcessLauncher {
 public:
  static ProcessLauncher& Get();

  // argv[0] is an absolute path, or a bare name looked up in the PATH's absolute entries. Returns the
  // child's id, or -1 when the program cannot be found or started (at once, not from a later pass).
  pid_t Start(const std::vector<std::string>& argv, ExitHandler on_exit = {});
  // Non-blocking: collects every child that has ended and hands its status to its handler.
  void Reap();
  size_t Running() const { return children_.size(); }

 private:
  std::map<pid_t, ExitHandler> children_;
};

// The absolute path of a program on the PATH (relative entries are skipped); empty when none.
std::filesystem::path FindOnPath(const std::string& name);
// An absolute path to an existing regular file this user may execute.
bool IsExecutableFile(const std::filesystem::path& path);

}  // namespace host
