#include "title/PrintDialog.h"

#include <filesystem>

#include "title/DialogStyle.h"
#include "view/ViewSystem.h"

namespace {

using namespace dialog;

constexpr int32_t kWidth = 404, kHeight = 176;
constexpr int32_t kPrint = 3, kSave = 4, kCancel = kAbort;
constexpr int32_t kFieldId = 103;
constexpr int32_t kButtonTop = kCaptionHeight + 122;

// Return in the path field saves.
class SaveField : public PathField {
 public:
  explicit SaveField(const Rect& r) : PathField(r, kFieldId) { SetEnterCommand(kSave, 0); }
};

class PrintDialogScreen : public Screen {
 public:
  PrintDialogScreen(const app::PrintRequest& r, app::PrintChoice* answer)
      : Screen(0, nullptr, nullptr, 0, 0, kWidth, kHeight, -1), request_(r), answer_(answer) {}
  int16_t CreateChildren() override {
    field_ = new SaveField(Inset(FieldFrame(), 2));
    AddChild(field_);
    // Without a print queue only saving is offered.
    if (request_.can_print) AddChild(new Button(kPrint, Rect::FromSize(40, kButtonTop, 96, 23), "Print", true));
    AddChild(new Button(kSave, Rect::FromSize(154, kButtonTop, 96, 23), "Save as PNG", !request_.can_print));
    AddChild(new Button(kCancel, Rect::FromSize(268, kButtonTop, 96, 23), "Cancel", false));
    ShowChildren(*this);
    return 1;
  }
  int16_t Reset() override {
    int16_t ok = Screen::Reset();
    field_->SetMaxLength(kMaxPath);
    field_->SetText(request_.save_path);
    field_->Select(0, field_->Length());
    return ok;
  }
  int16_t Start() override {
    field_->Focus(true);
    return Screen::Start();
  }
  void PaintBackground(Surface& s, const Rect&) override {
    PaintFrame(s, rect_, "Print");
    s.DrawString(20, kCaptionHeight + 24, "Title:", kBlack);
    s.SetFont(2, 1, 11);
    std::string title = request_.title;
    // A long title is shown cut; the picture keeps it whole.
    while (!title.empty() && s.MeasureString(title.c_str()) > kWidth - 90) title.pop_back();
    s.DrawString(64, kCaptionHeight + 24, title.c_str(), kBlack);
    s.SetFont(2, 0, 11);
    s.DrawString(20, kCaptionHeight + 52, "Save the picture as a PNG file:", kBlack);
    PaintWell(s, FieldFrame());
    if (!note_.empty()) s.DrawString(20, kCaptionHeight + 110, note_.c_str(), kBlack);
  }
  int16_t OnCommand(int32_t command, intptr_t argument) override {
    switch (command) {
      case kPrint:
        answer_->action = app::PrintChoice::Action::Print;
        EndModal(command);
        return 1;
      case kSave: {
        std::string path = field_->Text();
        std::error_code ec;
        std::filesystem::path file = app::ExpandHome(path);
        if (!file.empty() && std::filesystem::exists(file, ec) && path != confirmed_) {
          // The second Save with the same path is the confirmation.
          confirmed_ = path;
          note_ = "That file exists. Save again to replace it.";
          DrawComposed();
          return 1;
        }
        answer_->action = app::PrintChoice::Action::Save;
        answer_->path = path;
        answer_->replace_confirmed = path == confirmed_;
        EndModal(command);
        return 1;
      }
      case kCancel:
        answer_->action = app::PrintChoice::Action::Cancel;
        EndModal(command);
        return 1;
      default:
        return Screen::OnCommand(command, argument);
    }
  }

 private:
  static Rect FieldFrame() { return Rect::FromSize(20, kCaptionHeight + 62, kWidth - 40, 21); }
  app::PrintRequest request_;
  app::PrintChoice* answer_;
  SaveField* field_ = nullptr;
  std::string confirmed_;
  std::string note_;
};

}  // namespace

app::PrintChoice RunPrintDialog(const app::PrintRequest& request) {
  app::PrintChoice answer;
  RunModalScreen(std::make_unique<PrintDialogScreen>(request, &answer), nullptr, nullptr, -1, -1);
  return answer;
}
