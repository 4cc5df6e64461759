// Configuration and media paths: the program directory, the INI section, the media root (the
// directory holding the marker file) and the resolver every media access goes through.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Files.h"

namespace app {

inline constexpr const char* kMarkerFile = "QOR32.EXE";

// Start-up: program directory, INI values, media root, then installs the resolver and the error box
// for the content readers. Fails (after box 1012) without a program directory, or when the media
// root cannot be located and the user aborts the mount prompt.
bool ReadIniSettings();

// Media path (":MEDIA:EROOM:LIB_0.PIC", colons or backslashes as separators) to an existing file:
// beside the program first, then under the media root, each component matched without regard to
// case. Empty, ".", ".." and absolute components are refused. When the file is in neither place the
// media root is located again (mount prompt); an abort there requests the quit and fails.
bool ResolveMediaPath(std::string_view name, std::filesystem::path& out);
// Resolves and opens with the given FileMode bits; -1 when it cannot be resolved or opened.
base::FileHandle OpenMediaFile(std::string_view name, int32_t mode);
// A media path or DOS name, relative to the current directory: true when that file exists, and then
// name holds the host's form of it ("/" separators, the spelling found on disk).
bool ResolveLocalFile(std::string& name);

// True when the marker file is in the media root, else runs the mount prompt; writes "CDPath".
bool LocateCd();

// What the mount screen shows (Windows-1252 texts, already formatted with the product title).
struct MountRequest {
  std::string caption;     // the product title
  std::string prompt;      // "Please mount Astravel CD-ROM."
  std::string label;       // "Enter drive letter where"
  std::string label2;      // "Astravel CD resides :"
  std::string suggestion;  // the directory to offer in the path field
  bool retry = false;      // the last choice held no marker file: beep and ask again
};
// The directory chosen with OK, or nothing for Abort.
using MountPrompt = std::optional<std::string> (*)(const MountRequest& request);
// Null restores the default, which aborts.
void SetMountPrompt(MountPrompt prompt);

// Called when a failed location ends the program; the default sets the quitting flag.
using QuitRequest = void (*)();
void SetQuitRequest(QuitRequest request);

// The command line's media root for this run: used instead of "CDPath" and never written to the
// INI file. Empty clears it. Takes effect at ReadIniSettings.
void SetMediaRootOverride(const std::filesystem::path& dir);

// "CDPath" as the settings keep it: a drive form ("e:") becomes "E:\"; any other path is made
// absolute and gets a trailing "/".
std::string NormalizeCdPath(std::string_view path);

const std::filesystem::path& ProgramDir();
const std::filesystem::path& MediaRoot();  // the CD path; empty before ReadIniSettings
int32_t IniStartScreen();                  // -1 when none given
const std::string& IniBrowser();           // "INetBrowser"; empty when none

// The INI file (string 2001 in the user's configuration directory) and the program's section in it.
std::filesystem::path IniFilePath();
std::string IniSection();
bool IniFileExists();
std::string ReadIniString(std::string_view key, std::string_view def);
bool WriteIniString(std::string_view key, std::string_view value);

// Back to the state before ReadIniSettings (tests); hooks back to their defaults.
void ResetConfiguration();

}  // namespace app
