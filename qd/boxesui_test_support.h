// Scripted answers for the boxes and the file dialog of an interface built on TBoxesUi, and a
// record of what was shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/tv/commands.h"
#include "qd/boxesui.h"

template <class TUi>
class TScriptedBoxes : public TUi {
 public:
  std::deque<uint16_t> Answers;     // for AskYesNoCancel; cmCancel once they run out
  std::deque<std::string> Choices;  // for ChooseFile; "" = cancelled, also once they run out
  std::vector<std::string> Asked, Errors, Infos;
  std::vector<std::string> Dialogs;  // "title wildcard" of each file dialog

  uint16_t AskYesNoCancel(const std::string& text) override {
    Asked.push_back(text);
    return Next(Answers, static_cast<uint16_t>(cmCancel));
  }
  void ShowError(const std::string& text) override { Errors.push_back(text); }
  void ShowInformation(const std::string& text) override { Infos.push_back(text); }
  std::string ChooseFile(int title, int, const std::string& wildcard) override {
    Dialogs.push_back(std::to_string(title) + " " + wildcard);
    return Next(Choices, std::string());
  }

 private:
  template <class T>
  static T Next(std::deque<T>& script, T otherwise) {
    if (script.empty()) return otherwise;
    T next = std::move(script.front());
    script.pop_front();
    return next;
  }
};
