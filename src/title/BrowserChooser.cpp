#include "title/BrowserChooser.h"

#include "title/DialogStyle.h"
#include "view/ViewSystem.h"

namespace {

using namespace dialog;

constexpr int32_t kWidth = 404, kHeight = 150;
constexpr int32_t kCancel = kAbort;
const char kTitle[] = "Point your Internet Browser";
const char kPrompt[] = "Type the path of the program that shows web pages:";

class BrowserChooser : public Screen {
 public:
  explicit BrowserChooser(std::optional<std::string>* answer)
      : Screen(0, nullptr, nullptr, 0, 0, kWidth, kHeight, -1), answer_(answer) {}
  int16_t CreateChildren() override {
    field_ = new PathField(Inset(FieldFrame(), 2));
    AddChild(field_);
    AddChild(new Button(kOk, Rect::FromSize(112, kCaptionHeight + 94, 75, 23), "OK", true));
    AddChild(new Button(kCancel, Rect::FromSize(216, kCaptionHeight + 94, 75, 23), "Cancel", false));
    ShowChildren(*this);
    return 1;
  }
  int16_t Reset() override {
    int16_t ok = Screen::Reset();
    field_->SetMaxLength(255);
    field_->SetText("/usr/bin/");
    // The caret after the directory, ready for the program's name.
    field_->Select(field_->Length(), field_->Length());
    return ok;
  }
  int16_t Start() override {
    field_->Focus(true);
    return Screen::Start();
  }
  void PaintBackground(Surface& s, const Rect&) override {
    PaintFrame(s, rect_, kTitle);
    s.DrawString(20, kCaptionHeight + 30, kPrompt, kBlack);
    PaintWell(s, FieldFrame());
  }
  int16_t OnCommand(int32_t command, intptr_t argument) override {
    if (command == kOk || command == kCancel) {
      if (command == kOk && field_ && !field_->Text().empty()) *answer_ = field_->Text();
      EndModal(command);
      return 1;
    }
    return Screen::OnCommand(command, argument);
  }

 private:
  static Rect FieldFrame() { return Rect::FromSize(20, kCaptionHeight + 48, kWidth - 40, 21); }
  std::optional<std::string>* answer_;
  PathField* field_ = nullptr;
};

}  // namespace

std::optional<std::string> RunBrowserChooser() {
  std::optional<std::string> answer;
  RunModalScreen(std::make_unique<BrowserChooser>(&answer), nullptr, nullptr, -1, -1);
  return answer;
}
