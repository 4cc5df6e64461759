// Printing the main view's picture: a 640 x 480 PNG with the title in a text chunk, handed to `lp` or saved
// where the user says. The picture comes from the view layer, the choice from the title's print screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

inline constexpr size_t kMaxPrintTitle = 255;
// A box whose text is given whole (no string of its own).
inline constexpr int32_t kBoxPrintKept = 1025;

// The off-screen bitmap brought up to date, as XRGB rows; false when there is none.
using PictureSource = std::function<bool(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height)>;
void SetPictureSource(PictureSource source);

struct PrintRequest {
  std::string title;
  bool can_print = false;  // `lp` is on the PATH
  std::string save_path;   // what the path field starts with: "~/Astravel n.png"
};
struct PrintChoice {
  enum class Action { Cancel, Print, Save } action = Action::Cancel;
  std::string path;  // Save: as typed ("~/" is the home)
  bool replace_confirmed = false;
};
using PrintDialog = std::function<PrintChoice(const PrintRequest& request)>;
void SetPrintDialog(PrintDialog dialog);

// Command 101: 1 when the picture was queued for printing or saved, 0 otherwise. Null: "PrintScreen".
int16_t PrintScreen(const char* title);

// "~/Astravel n.png" with the first n for which no such file is in the home; empty without a home.
std::string FirstFreePicturePath();
// "~/" at the start means the home directory.
std::filesystem::path ExpandHome(const std::string& typed);

// Writes the rows as a PNG whose "Title" text chunk holds the title, through a temporary file in the same
// directory and a rename. Mode 0600 when private, else what the user's umask gives.
bool WriteTitledPng(const std::filesystem::path& file, const std::vector<uint32_t>& pixels, int32_t width,
                    int32_t height, const std::string& title, bool private_file);
// The "Title" chunk of a PNG; nothing when there is none.
std::optional<std::string> ReadPngTitle(const std::filesystem::path& file);

}  // namespace app
