// The internet document (string 2004) opened in the user's browser: the browser the user chose, else
// the desktop's handler (xdg-open), else the chooser asks for one. Every launch is an argument vector.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app {

inline constexpr int32_t kBoxNoInternetDocument = 1021;
inline constexpr int32_t kBoxCannotFindDocument = 1022;
inline constexpr int32_t kBoxCannotLaunchBrowser = 1023;
inline constexpr int32_t kBoxAssociationFailed = 1024;
inline constexpr size_t kMaxBrowserName = 255;

// The browser file name (host path bytes, unconverted); from the preferences, else the INI.
const std::string& KnownBrowser();
void SetKnownBrowser(std::string_view name);

// The document's media path: string 2004, unless a test sets another (nothing: back to 2004).
std::string InternetDocumentName();
void SetInternetDocumentName(std::optional<std::string> name);

// Asks the user for a browser; the chosen path, or nothing for Cancel.
using BrowserChooser = std::function<std::optional<std::string>()>;
void SetBrowserChooser(BrowserChooser chooser);

// A browser counts only as an absolute path to an existing regular file this user may execute.
bool IsUsableBrowser(std::string_view name);

// Command 8: box 1021 without a document, else OpenInternetDocument.
void OpenInternetDocumentCommand();
void OpenInternetDocument(std::string_view media_path);
// Starts the program with the argument as its one argument (or none); the handler gets the exit status
// from a later idle pass. False when it could not be started.
bool Launch(const std::string& program, const std::optional<std::string>& argument,
            std::function<void(int32_t)> on_exit = {});
// The desktop's handler for the document; box 1024 (with the media path) when it fails to start or ends
// with a status other than 0. False when there is no handler on the PATH.
bool OpenWithAssociation(std::string_view media_path);

}  // namespace app
