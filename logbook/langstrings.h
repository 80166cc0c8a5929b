// The numbered texts of the language file, as the program's code reaches them. The shell fills
// the table when it loads the language file; a number the file lacks gives the empty text.
#pragma once

#include <map>
#include <string>

void SetLanguageStrings(std::map<int, std::string> strings);
const std::string& GetStr(int number);
