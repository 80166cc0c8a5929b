/*
 * Maps a language letter to its number and loads that language file, registering the stream types
 * before the load and taking the date names after it.
 */
#include "tools/qdlog/qdlanguage.h"

#include "logbook/divedef.h"
#include "logbook/ui/editorhooks.h"
#include "platform/tv/register.h"
#include "qd/language.h"
#include "tools/qdlog/command.h"

int LanguageOfOption(const std::string& letter) {
  static const std::string letters = "efdis";
  // The length test is needed because find would return 0 for both "" and "ef"; "d" gives 2.
  const size_t at = letter.size() == 1 ? letters.find(letter) : std::string::npos;
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool LoadQdLanguage(unsigned language, TFormatSettings& format) {
  RegisterTvTypes();
  RegisterDiveDefTypes();
  RegisterDiveEditorTypes();
  if (TResult<> loaded = Language().Load(language); !loaded) {
    Fail("no language file can be read (" + loaded.Error() + ")");
    return false;
  }
  Language().DateNamesInto(format);
  return true;
}
