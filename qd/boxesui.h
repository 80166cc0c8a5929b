// The boxes and the file dialog that the logbook program's commands show, supplied by the
// application (and by scripted answers in tests).
#pragma once

#include <cstdint>
#include <string>

class TBoxesUi {
 public:
  virtual ~TBoxesUi() = default;
  // A warning box with Yes, No and Cancel; returns cmYes, cmNo or cmCancel.
  virtual uint16_t AskYesNoCancel(const std::string& text) = 0;
  // An error box with OK.
  virtual void ShowError(const std::string& text) = 0;
  // An information box with OK.
  virtual void ShowInformation(const std::string& text) = 0;
  // The standard file dialog with a title and an accept button (language string numbers), the
  // wildcard and the name it offers ("": the wildcard); the chosen full name, or "" when cancelled.
  virtual std::string ChooseFile(int titleString, int acceptString, const std::string& wildcard,
                                 const std::string& name = "") = 0;
};
