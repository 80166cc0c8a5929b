// Graphics screens on the program's display. A display that shows the framebuffer itself (sdl,
// headless, a terminal that draws pictures) is told when graphics starts and ends; for one that
// cannot (a terminal without pictures), a window display stands in while graphics lasts and
// shows the frames. The terminal keeps its modes meanwhile and its keys still reach the program,
// with the window's: a key typed in either place works, and none is echoed by the terminal.
#include <algorithm>

#include "platform/pc/display.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/wait.h"

namespace {

// The window and the text display it stands in for, as one display while graphics lasts.
class TWindowStandIn : public TDisplay {
 public:
  TWindowStandIn(std::unique_ptr<TDisplay> window, std::unique_ptr<TDisplay> text)
      : Window(std::move(window)), Text(std::move(text)) {
    if (int fd = Text->InputDescriptor(); fd >= 0) TextSource = AddWaitSource(fd, [this] { Text->ReadInput(); });
  }
  ~TWindowStandIn() override {
    if (TextSource >= 0) RemoveWaitSource(TextSource);
  }
  // Ends the stand-in: the window closes, the text display comes back.
  std::unique_ptr<TDisplay> TakeText() {
    if (TextSource >= 0) RemoveWaitSource(TextSource);
    TextSource = -1;
    Window->Stop();
    return std::move(Text);
  }

  std::string Name() const override { return Window->Name(); }
  bool Start(std::string&) override { return true; }
  void Stop() override {
    Window->Stop();
    if (Text) Text->Stop();
  }
  void Present(const TTextScreen&) override {}
  bool NextEvent(TDisplayEvent& event) override {
    if (Window->NextEvent(event)) return true;
    // The terminal's keys; its mouse reports are cells of a text screen that is not shown.
    while (Text && Text->NextEvent(event))
      if (event.Kind == deKey) return true;
    return false;
  }
  int InputDescriptor() const override { return Window->InputDescriptor(); }
  int PendingInputTimeoutMs() const override {
    int window = Window->PendingInputTimeoutMs(), text = Text ? Text->PendingInputTimeoutMs() : -1;
    if (window < 0) return text;
    return text < 0 ? window : std::min(window, text);
  }
  bool InputExhausted() const override { return Window->InputExhausted() || (Text && Text->InputExhausted()); }
  void ReadInput() override { Window->ReadInput(); }
  void Beep() override {
    if (Text) Text->Beep();
  }
  std::string GraphicsName() const override { return "window"; }
  bool ShowsGraphics() const override { return true; }
  bool EnterGraphics(std::string& error) override { return Window->EnterGraphics(error); }
  void PresentGraphics(const TFramebuffer& screen) override { Window->PresentGraphics(screen); }
  void LeaveGraphics() override { Window->LeaveGraphics(); }

 private:
  std::unique_ptr<TDisplay> Window, Text;
  int TextSource = -1;
};

TWindowStandIn* StandIn = nullptr;  // the current display while a window stands in

bool Enter(std::string& error) {
  TDisplay& display = CurrentDisplay();
  if (display.ShowsGraphics()) return display.EnterGraphics(error);
  if (!display.WindowMayStandIn(error)) return false;
  std::unique_ptr<TDisplay> window = CreateDisplay("sdl");
  if (!window) {
    error = "no window display in this build";
    return false;
  }
  if (!window->Start(error)) return false;
  if (!window->EnterGraphics(error)) {
    window->Stop();
    return false;
  }
  // Swapped in two steps: the stand-in needs the text display, which the swap hands out.
  std::unique_ptr<TDisplay> text = ExchangeCurrentDisplay(nullptr);
  auto standIn = std::make_unique<TWindowStandIn>(std::move(window), std::move(text));
  StandIn = standIn.get();
  ExchangeCurrentDisplay(std::move(standIn));
  return true;
}

void Leave() {
  CurrentDisplay().LeaveGraphics();
  if (StandIn && &CurrentDisplay() == StandIn) {
    std::unique_ptr<TDisplay> text = StandIn->TakeText();
    StandIn = nullptr;
    ExchangeCurrentDisplay(std::move(text));
  }
  TextScreen().Dirty = true;
}

void Present() { CurrentDisplay().PresentGraphics(Framebuffer()); }

}  // namespace

TFramebuffer::THooks DisplayGraphicsHooks() { return {Enter, Leave, Present}; }
