#include "platform/headless/Scenario.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace host::headless {
namespace {

bool ParseInt(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool SafeShotName(const std::string& n) {
  if (n.empty() || n.size() > 100) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return n != "." && n != "..";
}

}  // namespace

bool ParseKeyName(const std::string& name, int32_t& key, uint32_t& modifiers) {
  modifiers = 0;
  std::string rest = name;
  for (;;) {
    std::string l = Lower(rest);
    if (l.rfind("ctrl+", 0) == 0) {
      modifiers |= kModCtrl;
      rest = rest.substr(5);
    } else if (l.rfind("shift+", 0) == 0) {
      modifiers |= kModShift;
      rest = rest.substr(6);
    } else if (l.rfind("alt+", 0) == 0) {
      modifiers |= kModAlt;
      rest = rest.substr(4);
    } else {
      break;
    }
  }
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    key = std::toupper(static_cast<unsigned char>(rest[0]));
    return true;
  }
  static const struct {
    const char* name;
    int32_t key;
  } kNames[] = {
      {"return", kKeyReturn}, {"enter", kKeyReturn}, {"escape", kKeyEscape},  {"esc", kKeyEscape},
      {"tab", kKeyTab},       {"back", kKeyBack},    {"backspace", kKeyBack}, {"delete", kKeyDelete},
      {"insert", kKeyInsert}, {"home", kKeyHome},    {"end", kKeyEnd},        {"pageup", kKeyPrior},
      {"pagedown", kKeyNext}, {"left", kKeyLeft},    {"right", kKeyRight},    {"up", kKeyUp},
      {"down", kKeyDown},     {"space", kKeySpace},
  };
  std::string l = Lower(rest);
  for (const auto& k : kNames)
    if (l == k.name) {
      key = k.key;
      return true;
    }
  int64_t f = 0;
  if (l.size() >= 2 && l[0] == 'f' && ParseInt(l.substr(1), 1, 12, f)) {
    key = kKeyF1 + static_cast<int32_t>(f) - 1;
    return true;
  }
  return false;
}

bool ParseScenario(const std::string& text, std::vector<ScenarioStep>& steps, std::string& error) {
  steps.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why + ": \"" + line + "\"";
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::string body = line.substr(start);
    size_t sp = body.find_first_of(" \t");
    std::string word = Lower(body.substr(0, sp));
    std::string args = sp == std::string::npos ? "" : body.substr(body.find_first_not_of(" \t", sp));
    std::istringstream a(args);
    std::vector<std::string> parts;
    for (std::string p; a >> p;) parts.push_back(p);
    ScenarioStep s;
    s.line = number;
    auto point = [&](ScenarioStep::Kind k) {
      int64_t x = 0, y = 0;
      if (parts.size() != 2 || !ParseInt(parts[0], -10000, 10000, x) || !ParseInt(parts[1], -10000, 10000, y))
        return fail("expected two integer coordinates");
      s.kind = k;
      s.x = static_cast<int32_t>(x);
      s.y = static_cast<int32_t>(y);
      steps.push_back(s);
      return true;
    };
    if (word == "wait") {
      int64_t ms = 0;
      if (parts.size() != 1 || !ParseInt(parts[0], 0, 24LL * 3600 * 1000, ms))
        return fail("expected a number of milliseconds");
      s.kind = ScenarioStep::Kind::Wait;
      s.ms = static_cast<uint32_t>(ms);
      steps.push_back(s);
    } else if (word == "move") {
      if (!point(ScenarioStep::Kind::Move)) return false;
    } else if (word == "down") {
      if (!point(ScenarioStep::Kind::Down)) return false;
    } else if (word == "up") {
      if (!point(ScenarioStep::Kind::Up)) return false;
    } else if (word == "click") {
      if (!point(ScenarioStep::Kind::Click)) return false;
    } else if (word == "rclick") {
      if (!point(ScenarioStep::Kind::RightClick)) return false;
    } else if (word == "key") {
      if (parts.size() != 1 || !ParseKeyName(parts[0], s.key, s.modifiers)) return fail("unknown key name");
      s.kind = ScenarioStep::Kind::Key;
      steps.push_back(s);
    } else if (word == "type") {
      if (args.empty()) return fail("expected text to type");
      s.kind = ScenarioStep::Kind::Type;
      s.text = args;
      steps.push_back(s);
    } else if (word == "shot") {
      if (parts.size() != 1 || !SafeShotName(parts[0]))
        return fail("expected one shot name of letters, digits, '-', '_' and '.'");
      s.kind = ScenarioStep::Kind::Shot;
      s.text = parts[0];
      steps.push_back(s);
    } else if (word == "quit") {
      if (!parts.empty()) return fail("quit takes no arguments");
      s.kind = ScenarioStep::Kind::Quit;
      steps.push_back(s);
    } else {
      return fail("unknown command \"" + word + "\"");
    }
  }
  return true;
}

bool RunScenario(Driver& d, const std::vector<ScenarioStep>& steps, const std::filesystem::path& shots_dir,
                 std::string& error) {
  // Input steps get one pass of the loop so that what they caused is painted before the next step.
  for (const auto& s : steps) {
    if (d.Finished()) break;
    switch (s.kind) {
      case ScenarioStep::Kind::Wait:
        d.Advance(s.ms);
        break;
      case ScenarioStep::Kind::Move:
        d.Move(s.x, s.y);
        d.Advance(0);
        break;
      case ScenarioStep::Kind::Down:
        d.Down(s.x, s.y);
        d.Advance(0);
        break;
      case ScenarioStep::Kind::Up:
        d.Up(s.x, s.y);
        d.Advance(0);
        break;
      case ScenarioStep::Kind::Click:
        d.Click(s.x, s.y);
        d.Advance(0);
        break;
      case ScenarioStep::Kind::RightClick:
        d.RightClick(s.x, s.y);
        d.Advance(0);
        break;
      case ScenarioStep::Kind::Key:
        d.Key(s.key, s.modifiers);
        d.Advance(0);
        break;
      case ScenarioStep::Kind::Type:
        d.Type(s.text);
        d.Advance(0);
        break;
      case ScenarioStep::Kind::Shot: {
        std::filesystem::path dir = shots_dir.empty() ? std::filesystem::path(".") : shots_dir;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        auto file = dir / (s.text + ".png");
        if (!d.SaveFrame(file)) {
          error = "line " + std::to_string(s.line) + ": cannot write " + file.string() +
                  (d.Frame().empty() ? " (nothing has been shown yet)" : "");
          return false;
        }
        break;
      }
      case ScenarioStep::Kind::Quit:
        d.Quit();
        break;
    }
  }
  if (!d.Finished()) d.Quit();
  return true;
}

}  // namespace host::headless
