// qd's language files for the commands that write what qd shows or prints (print, profile
// --describe): the letter of --language and the file loaded as qd loads it.
#pragma once

#include <string>

#include "language/formatsettings.h"

// The language number 0..4 of a --language letter (e, f, d, i, s); -1 for any other text.
int LanguageOfOption(const std::string& letter);

// Loads QD.E .. QD.S (from the data files' places) as qd does, its month and weekday names into
// format; false, with the reason on standard error, when no language file can be read.
bool LoadQdLanguage(unsigned language, TFormatSettings& format);
