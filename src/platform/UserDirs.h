// The user's own directories: configuration, data and pictures. Never a shared directory: without HOME
// or the XDG variables the password entry gives the home, and without one the answer is empty.
#pragma once

#include <filesystem>

namespace host {

// $var/astravel when var holds an absolute path, else HOME/fallback/astravel; empty without a home.
std::filesystem::path UserDir(const char* xdg_var, const char* fallback);
// The home directory: HOME when absolute, else the password entry's; empty when neither.
std::filesystem::path HomeDir();
// The user's pictures directory as the desktop names it (user-dirs.dirs), when it exists.
std::filesystem::path PicturesDir();
// Creates the missing directories of the path with mode 0700; true when it is a directory then.
bool MakePrivateDirs(const std::filesystem::path& dir);

}  // namespace host
