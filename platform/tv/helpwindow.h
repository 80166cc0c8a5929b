// Help: what the keys and commands of each part of a program do, as texts by help context.
//
// THelpTexts (stream type 53) is the table a language file keeps under "Help": help context
// numbers with their texts. A text's lines are separated by '\n' (SplitLines); a key name
// between two "~" shows highlighted (CStrLen is a line's width on the screen). Stored as a
// count, then for each text its context (uint16), its length (uint16) and its characters, in
// ascending order of contexts.
//
// THelpWindow shows one text in a framed window as large as the text needs (with a vertical
// scroll bar when the room is too small); Esc, Enter or its close box ends it. ShowHelp runs it
// modally over whatever is open.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/tv/terminal.h"
#include "platform/tv/window.h"

enum : uint16_t { stHelpTexts = 53 };

class THelpTexts : public TStreamable {
 public:
  THelpTexts() = default;
  explicit THelpTexts(TStream& s);
  uint16_t StreamType() const override { return stHelpTexts; }
  void Store(TStream& s) const override;

  // The text of a context, "" when there is none.
  std::string Get(uint16_t context) const;
  void Put(uint16_t context, const std::string& text) { Texts[context] = text; }
  const std::map<uint16_t, std::string>& All() const { return Texts; }

 private:
  std::map<uint16_t, std::string> Texts;
};

class THelpViewer : public TScroller {
 public:
  THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, const std::string& text);
  std::vector<std::string> Lines;
  void Draw() override;
};

class THelpWindow : public TWindow {
 public:
  // Sized to the text within `limits` (screen coordinates of the room it may take), centred.
  THelpWindow(const std::string& title, const std::string& text, const TRect& limits);
  THelpViewer* Viewer = nullptr;
  void HandleEvent(TEvent& event) override;
};

// The help context of what the user looks at: the modal view's (a dialog's), else the whole
// program's (its desktop's current window, else the program's own). A modal view without a
// context of its own has no help: -1.
int HelpContextNow();

// Shows the text of `context` modally on the desktop; false when there is none.
bool ShowHelp(const THelpTexts& texts, int context, const std::string& title);
