// tvdemo: a small program on the text-mode framework, to try the displays by hand:
// menus (Alt+letter, F10, mouse), a dialog with every control, message boxes, the file
// dialog and a terminal window. Alt+X quits.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/rtl/standardfiles.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/filedialog.h"
#include "platform/tv/inputline.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/program.h"
#include "platform/tv/register.h"
#include "platform/tv/statictext.h"
#include "platform/tv/terminal.h"
#include "platform/tv/window.h"

namespace {
// Menu items and status-line keys post the command numbers below, and HandleEvent answers each by
// running a dialog, a message box or the file dialog, or by writing to a terminal window. The
// outcomes are reported as lines in that window, which Log builds when the first line arrives. The
// list strings and the dialog record belong to the application object, so the values stored in the
// record are there when the dialog is opened again.
enum : uint16_t { cmDemoDialog = 200, cmDemoMessage = 201, cmDemoOpen = 202, cmDemoTerminal = 203 };

// Dialog records are packed: the controls' data follow each other byte by byte.
#pragma pack(push, 1)
struct TDemoRecord {
  // A length byte and up to 30 characters, matching the input line's limit of 30.
  uint8_t Name[31];
  // The fields follow the order in which RunDialog inserts the controls. Packed, this one starts
  // at offset 31; with normal alignment it would move to 32 and no longer match the controls'
  // data.
  uint16_t Units;
  uint16_t Options;
  TListBoxRec List;
};
#pragma pack(pop)

class TDemoApp : public TProgram {
 public:
  TDemoApp() {
    TMenu menu;
    // The last string is only the text shown beside the item, so change it together with the key
    // code.
    menu.Items.push_back(NewSubMenu("~F~ile", {NewItem("~O~pen...", cmDemoOpen, kbF3, "F3"),
                                               NewItem("~D~ialog...", cmDemoDialog, kbF2, "F2"),
                                               NewItem("~M~essage", cmDemoMessage), NewLine(),
                                               NewItem("E~x~it", cmQuit, kbAltX, "Alt-X")}));
    menu.Items.push_back(NewSubMenu("~W~indow", {NewItem("~T~erminal", cmDemoTerminal),
                                                 NewItem("~C~lose", cmClose, kbAltF3, "Alt-F3")}));
    SetMenuBar(std::make_unique<TMenuBar>(TRect(0, 0, 80, 1), std::move(menu)));
    TStatusDef def;
    def.Items = {{"~Alt-X~ Exit", kbAltX, cmQuit}, {"~F2~ Dialog", kbF2, cmDemoDialog},
                 {"~F3~ Open", kbF3, cmDemoOpen}, {"~F10~ Menu", kbF10, cmMenu}};
    SetStatusLine(std::make_unique<TStatusLine>(TRect(0, 24, 80, 25), std::vector<TStatusDef>{def}));
    Items.Add("Reef");
    Items.Add("Wreck");
    Items.Add("Cave");
    Items.Add("Lake");
  }

  void HandleEvent(TEvent& event) override {
    // The base class goes first, so a command it has already handled and cleared does not reach
    // the switch.
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Command) {
      case cmDemoDialog: RunDialog(); break;
      case cmDemoMessage:
        // The literals are split because a hex escape takes in every hex digit after it: joined to
        // "Alt", \x03 would become \x03A, a colon.
        MessageBox("\x03" "Nereolog framework demo\r\x03" "Alt+X quits.", mfInformation | mfOKButton);
        break;
      case cmDemoOpen: {
        TFileDialogTexts texts;
        TFileDialog dialog("*", texts, 1);
        if (ExecuteDialog(&dialog, nullptr) != cmCancel) Log("Chosen: " + dialog.GetFileName());
        break;
      }
      case cmDemoTerminal: Log("A line of text in the terminal view."); break;
      // Returns without ClearEvent, so an unknown command stays unhandled.
      default: return;
    }
    ClearEvent(event);
  }

 private:
  TStrCollection Items{10, 5};
  // Zeroed, so the name starts with length 0 and the list selection at 0.
  TDemoRecord Record{};
  TTerminal* Terminal = nullptr;

  void Log(const std::string& line) {
    if (!Terminal) {
      auto window = std::make_unique<TWindow>(TRect(5, 12, 75, 22), "Terminal", 1);
      TScrollBar* v = window->StandardScrollBar(true);
      TScrollBar* h = window->StandardScrollBar(false);
      TRect r = window->GetExtent();
      // Leaves the window's border free for the frame and scroll bars: 70 by 10 becomes 68 by 8.
      r.Grow(-1, -1);
      Terminal = window->Insert(std::make_unique<TTerminal>(r, h, v, 4096));
      InsertWindow(std::move(window));
    }
    Terminal->Write(line + "\n");
  }

  void RunDialog() {
    TDialog dialog(TRect(0, 0, 50, 16), "Every control");
    dialog.Options |= ofCentered;
    auto* name = dialog.Insert(std::make_unique<TInputLine>(TRect(14, 2, 46, 3), 30));
    dialog.Insert(std::make_unique<TLabel>(TRect(2, 2, 13, 3), "~N~ame", name));
    auto* units = dialog.Insert(std::make_unique<TRadioButtons>(TRect(14, 4, 30, 6),
                                                                std::vector<std::string>{"~M~etric", "~I~mperial"}));
    dialog.Insert(std::make_unique<TLabel>(TRect(2, 4, 13, 5), "~U~nits", units));
    auto* options = dialog.Insert(std::make_unique<TCheckBoxes>(TRect(32, 4, 48, 6),
                                                                std::vector<std::string>{"~B~eep", "~S~ave"}));
    // Created before the list, which takes it as an argument; its column 30 adjoins the list's
    // right edge.
    TScrollBar* bar = dialog.Insert(std::make_unique<TScrollBar>(TRect(30, 7, 31, 11)));
    auto* list = dialog.Insert(std::make_unique<TListBox>(TRect(14, 7, 30, 11), 1, bar));
    dialog.Insert(std::make_unique<TLabel>(TRect(2, 7, 13, 8), "~L~ist", list));
    (void)options;
    dialog.Insert(std::make_unique<TStaticText>(TRect(2, 11, 48, 12), "\x03Tab moves, Enter accepts."));
    dialog.Insert(std::make_unique<TButton>(TRect(14, 13, 24, 15), "O~K~", cmOK, bfDefault));
    dialog.Insert(std::make_unique<TButton>(TRect(26, 13, 36, 15), "Cancel", cmCancel, bfNormal));
    dialog.SelectNext(false);
    dialog.SelectNext(true);
    // The right side is evaluated before the assignment, so the previous selection survives while
    // the list reference is renewed.
    Record.List = {NewListRef(&Items), Record.List.Selection};
    if (ExecuteDialog(&dialog, &Record) == cmOK) {
      // The length byte bounds the copy, as no terminator is relied on: with Name[0] at 4, bytes 1
      // to 4 are taken.
      std::string chosen(reinterpret_cast<const char*>(Record.Name + 1), Record.Name[0]);
      Log("Name \"" + chosen + "\", units " + std::to_string(Record.Units) + ", options " +
          std::to_string(Record.Options) + ", list item " + std::to_string(Record.List.Selection));
    }
  }
};
}  // namespace

int main() {
  OpenClosedStandardDescriptors();
  RegisterTvTypes();
  TDemoApp app;
  app.Run();
  return 0;
}
