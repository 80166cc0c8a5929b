// The installer's own texts, one per language, in the order of the language index
// (0 English, 1 French, 2 German, 3 Italian, 4 Spanish). They are UTF-8 here and on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

constexpr int LanguageCount = 5;
using TLanguageTexts = std::array<std::string_view, LanguageCount>;

// The keys that choose the languages at the first prompt.
constexpr std::string_view LanguageKeys = "EFDIS";

extern const TLanguageTexts LanguagePrompts;
extern const TLanguageTexts DirectoryPromptFirstLines;
extern const TLanguageTexts DirectoryPromptSecondLines;
extern const TLanguageTexts TargetFolderLines;
extern const TLanguageTexts PortPrompts;
extern const TLanguageTexts AbortMessages;
extern const TLanguageTexts ProtectedModeMessages;
extern const TLanguageTexts RealModeMessages;
extern const TLanguageTexts SuccessMessages;

inline std::string_view TextOf(const TLanguageTexts& texts, int language) {
  return texts[static_cast<size_t>(language >= 0 && language < LanguageCount ? language : 0)];
}
