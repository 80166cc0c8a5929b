#include "print/ui/screenprinterui.h"

#include "platform/pc/display.h"
#include "platform/pc/keys.h"
#include "platform/tv/msgbox.h"

namespace {

class TScreenPrinterUi : public TPrinterUi {
 public:
  void Message(const std::string& text, TPrinterMessage kind) override {
    MessageBox(text, (kind == TPrinterMessage::Error ? mfError : mfInformation) | mfOKButton);
  }
  bool EscPressed() override {
    // Sleeps until input arrives or a moment has passed, so the retry loop does not spin.
    WaitForDisplayInput(200);
    TDisplayEvent event;
    bool esc = false;
    while (CurrentDisplay().NextEvent(event))
      if (event.Kind == deKey && event.KeyCode == kbEsc) esc = true;
    return esc;
  }
};

}  // namespace

TPrinterUi& ScreenPrinterUi() {
  static TScreenPrinterUi ui;
  return ui;
}
