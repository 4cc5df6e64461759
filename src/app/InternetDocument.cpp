#include "app/InternetDocument.h"

#include <filesystem>

#include "app/ProcessState.h"
#include "app/config/ErrorBox.h"
#include "app/config/MediaPaths.h"
#include "app/config/Strings.h"
#include "platform/Host.h"
#include "platform/Launcher.h"

namespace app {
namespace {

std::string g_browser;
std::optional<std::string> g_document;
BrowserChooser g_chooser;

bool LooksLikeWindowsName(std::string_view s) {
  return (s.size() >= 2 && s[1] == ':') || s.find('\\') != std::string_view::npos;
}

// The known browser with the document, box 1023 when it does not start.
void LaunchBrowser(const std::filesystem::path& document) {
  if (!Launch(g_browser, document.string())) ShowErrorText(kBoxCannotLaunchBrowser, g_browser);
}

}  // namespace

const std::string& KnownBrowser() { return g_browser; }
void SetKnownBrowser(std::string_view name) { g_browser.assign(name.substr(0, kMaxBrowserName)); }

std::string InternetDocumentName() { return g_document ? *g_document : std::string(GetString(kStrInternetDocument)); }
void SetInternetDocumentName(std::optional<std::string> name) { g_document = std::move(name); }
void SetBrowserChooser(BrowserChooser chooser) { g_chooser = std::move(chooser); }

bool IsUsableBrowser(std::string_view name) {
  if (name.empty() || LooksLikeWindowsName(name)) return false;
  return host::IsExecutableFile(std::filesystem::path(std::string(name)));
}

bool Launch(const std::string& program, const std::optional<std::string>& argument,
            std::function<void(int32_t)> on_exit) {
  host::Launcher* l = host::Current().launcher;
  if (!l || !IsUsableBrowser(program)) return false;
  std::vector<std::string> argv = {program};
  if (argument) argv.push_back(*argument);
  return l->Spawn(argv, std::move(on_exit));
}

bool OpenWithAssociation(std::string_view media_path) {
  host::Launcher* l = host::Current().launcher;
  if (!l) return false;
  std::filesystem::path handler = l->FindProgram("xdg-open");
  if (handler.empty()) return false;
  std::filesystem::path file;
  std::string name(media_path);
  if (!ResolveMediaPath(name, file)) {
    ShowErrorText(kBoxAssociationFailed, name);
    return true;
  }
  auto fail = [name](int32_t status) {
    if (status != 0) ShowErrorText(kBoxAssociationFailed, name);
  };
  if (!l->Spawn({handler.string(), file.string()}, fail)) ShowErrorText(kBoxAssociationFailed, name);
  return true;
}

void OpenInternetDocumentCommand() {
  std::string name = InternetDocumentName();
  if (name.empty()) {
    ShowError(kBoxNoInternetDocument);
    return;
  }
  OpenInternetDocument(name);
}

void OpenInternetDocument(std::string_view media_path) {
  std::string name(media_path);
  std::filesystem::path file;
  if (!ResolveMediaPath(name, file)) {
    ShowErrorText(kBoxCannotFindDocument, name);
    return;
  }
  if (IsUsableBrowser(g_browser)) {
    LaunchBrowser(file);
    return;
  }
  if (OpenWithAssociation(name)) return;
  if (!g_chooser || IsQuitting()) return;
  std::optional<std::string> chosen = g_chooser();
  if (!chosen) return;
  SetKnownBrowser(*chosen);
  // The INI is created when missing: the choice lasts beyond this run even without a preferences file.
  WriteIniString("INetBrowser", g_browser);
  LaunchBrowser(file);
}

}  // namespace app
