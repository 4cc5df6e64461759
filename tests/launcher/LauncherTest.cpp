#include "platform/Launcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path dir;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "astravel-launch-XXXXXX").string();
    std::vector<char> b(t.begin(), t.end());
    b.push_back(0);
    dir = mkdtemp(b.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

struct Recorded {
  std::vector<std::string> args;
  std::vector<int> fds;
  std::string stdin_target;
};

Recorded ReadRecord(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  Recorded r;
  size_t fd_start = s.find("fd ");
  size_t args_end = fd_start == std::string::npos ? s.find("stdin ") : fd_start;
  std::string args = s.substr(0, args_end);
  size_t p = 0;
  while (p < args.size()) {
    size_t z = args.find('\0', p);
    r.args.push_back(args.substr(p, z - p));
    p = z + 1;
  }
  std::istringstream rest(s.substr(args_end));
  std::string word;
  while (rest >> word) {
    if (word == "fd") {
      int fd;
      rest >> fd;
      r.fds.push_back(fd);
    } else if (word == "stdin") {
      rest >> r.stdin_target;
    }
  }
  return r;
}

// Runs the launcher's idle pass until the child has been reaped (the child's end is not timed).
int32_t ReapUntilDone(host::ProcessLauncher& l, bool& done) {
  siginfo_t info{};
  // Waits without reaping, so that the launcher's own pass is what collects the child.
  while (!done && l.Running() > 0) {
    waitid(P_ALL, 0, &info, WEXITED | WNOWAIT);
    l.Reap();
  }
  return 0;
}

class LauncherTest : public ::testing::Test {
 protected:
  TempDir tmp;
  fs::path out;
  void SetUp() override {
    out = tmp.dir / "record";
    setenv("RECORDER_OUT", out.c_str(), 1);
    unsetenv("RECORDER_EXIT");
  }
  int32_t Run(const std::vector<std::string>& argv) {
    auto& l = host::ProcessLauncher::Get();
    bool done = false;
    int32_t status = -2;
    pid_t pid = l.Start(argv, [&](int32_t s) {
      done = true;
      status = s;
    });
    EXPECT_GT(pid, 0);
    ReapUntilDone(l, done);
    EXPECT_TRUE(done);
    return status;
  }
};

TEST_F(LauncherTest, AwkwardArgumentsArriveAsOneElementEach) {
  const std::vector<std::string> awkward = {
      "two words", "\"quoted\" and 'single'", "a;rm -rf /", "$(touch pwned)", "-leading-dash", "`back`", "%s%n", ""};
  std::vector<std::string> argv = {RECORDER_PATH};
  argv.insert(argv.end(), awkward.begin(), awkward.end());
  EXPECT_EQ(Run(argv), 0);
  Recorded r = ReadRecord(out);
  ASSERT_EQ(r.args.size(), argv.size());
  for (size_t i = 1; i < argv.size(); ++i) EXPECT_EQ(r.args[i], argv[i]) << i;
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(LauncherTest, OnlyTheFirstThreeDescriptorsAreOpenAndStdinIsDevNull) {
  // Descriptors the program holds, one of them inheritable, must not reach the child.
  int a = ::open("/dev/null", O_RDONLY);
  int b = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(a, 3);
  EXPECT_EQ(Run({RECORDER_PATH}), 0);
  ::close(a);
  ::close(b);
  Recorded r = ReadRecord(out);
  for (int fd : r.fds) EXPECT_LE(fd, 2) << fd;
  EXPECT_EQ(r.stdin_target, "/dev/null");
}

TEST_F(LauncherTest, ExitStatusReachesTheHandlerAndNoZombieIsLeft) {
  struct Case {
    const char* code;
    int32_t expect;
  };
  for (Case c : {Case{"0", 0}, Case{"4", 4}, Case{"1", 1}}) {
    setenv("RECORDER_EXIT", c.code, 1);
    EXPECT_EQ(Run({RECORDER_PATH}), c.expect) << c.code;
  }
  EXPECT_EQ(host::ProcessLauncher::Get().Running(), 0u);
  // Nothing of ours is left to wait for: every child was collected by the idle pass.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(LauncherTest, MissingOrRelativeProgramsFailAtOnce) {
  auto& l = host::ProcessLauncher::Get();
  for (const char* p : {"/nonexistent/program", "no-such-program-anywhere", "relative/prog", "", "/etc/hostname"})
    EXPECT_EQ(l.Start({p}), -1) << p;
  EXPECT_EQ(l.Start({}), -1);
  EXPECT_EQ(l.Running(), 0u);
}

TEST_F(LauncherTest, PathLookupSkipsRelativeEntries) {
  fs::path bin = tmp.dir / "bin";
  fs::create_directories(bin);
  fs::copy_file(RECORDER_PATH, bin / "fake-tool");
  const char* old = std::getenv("PATH");
  std::string saved = old ? old : "";
  // A copy in the current directory would be found by a relative entry; it must not be.
  setenv("PATH", (std::string(".:bin:") + bin.string()).c_str(), 1);
  fs::path found = host::FindOnPath("fake-tool");
  EXPECT_EQ(found, bin / "fake-tool");
  setenv("PATH", ".:", 1);
  EXPECT_TRUE(host::FindOnPath("fake-tool").empty());
  EXPECT_TRUE(host::FindOnPath("a/b").empty());
  setenv("PATH", saved.c_str(), 1);
}

TEST_F(LauncherTest, ExecutableFileNeedsAnAbsoluteRegularExecutable) {
  fs::path plain = tmp.dir / "plain";
  std::ofstream(plain) << "x";
  EXPECT_FALSE(host::IsExecutableFile(plain));
  EXPECT_FALSE(host::IsExecutableFile(tmp.dir));
  EXPECT_FALSE(host::IsExecutableFile("recorder"));
  EXPECT_TRUE(host::IsExecutableFile(RECORDER_PATH));
}

}  // namespace
