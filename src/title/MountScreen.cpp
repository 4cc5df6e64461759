#include "title/MountScreen.h"

#include <algorithm>

#include "app/FwApp.h"
#include "graphics/Surface.h"
#include "platform/Host.h"
#include "title/DialogStyle.h"
#include "view/GroupView.h"
#include "view/ViewSystem.h"
#include "view/controls/TextField.h"

namespace {

std::function<void()> g_beep;

constexpr int32_t kWidth = 404, kHeight = 172;
using namespace dialog;

class MountScreen : public Screen {
 public:
  // The answer outlives the screen, which goes with its window when the loop ends.
  MountScreen(const app::MountRequest& r, std::optional<std::string>* answer)
      : Screen(0, nullptr, nullptr, 0, 0, kWidth, kHeight, -1), request_(r), answer_(answer) {}
  int16_t CreateChildren() override {
    int32_t top = kCaptionHeight;
    field_ = new PathField(Inset(FieldFrame(), 2));
    AddChild(field_);
    AddChild(new Button(kOk, Rect::FromSize(112, top + 121, 75, 23), "OK", true));
    AddChild(new Button(kAbort, Rect::FromSize(216, top + 121, 75, 23), "Abort", false));
    ShowChildren(*this);
    return 1;
  }
  int16_t Reset() override {
    int16_t ok = Screen::Reset();
    // The field's Reset brings back its default limit; a directory path may be long.
    field_->SetMaxLength(kMaxPath);
    field_->SetText(request_.suggestion);
    field_->Select(0, field_->Length());
    return ok;
  }
  int16_t Start() override {
    field_->Focus(true);
    return Screen::Start();
  }
  void PaintBackground(Surface& s, const Rect&) override {
    PaintFrame(s, rect_, request_.caption);
    int32_t top = kCaptionHeight;
    CentredText(s, Rect::FromSize(20, top + 18, kWidth - 40, 16), request_.prompt);
    CentredText(s, Rect::FromSize(20, top + 42, kWidth - 40, 16), request_.label);
    CentredText(s, Rect::FromSize(20, top + 60, kWidth - 40, 16), request_.label2);
    PaintWell(s, FieldFrame());
  }
  int16_t OnCommand(int32_t command, intptr_t argument) override {
    if (command == kOk || command == kAbort) {
      if (command == kOk && field_) *answer_ = field_->Text();
      EndModal(command);
      return 1;
    }
    return Screen::OnCommand(command, argument);
  }

 private:
  app::MountRequest request_;
  std::optional<std::string>* answer_;
  static Rect FieldFrame() { return Rect::FromSize(20, kCaptionHeight + 88, kWidth - 40, 21); }
  PathField* field_ = nullptr;
};

}  // namespace

void SetMountBeep(std::function<void()> beep) { g_beep = std::move(beep); }

std::optional<std::string> RunMountScreen(const app::MountRequest& request) {
  if (request.retry && g_beep) g_beep();
  std::optional<std::string> answer;
  RunModalScreen(std::make_unique<MountScreen>(request, &answer), nullptr, nullptr, -1, -1);
  return answer;
}
