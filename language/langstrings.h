// The numbered texts of the language file, as the program's code reaches them. The shell fills
// the table when it loads the language file; a number the file lacks gives the empty text.
#pragma once

#include <map>
#include <string>

void SetLanguageStrings(std::map<int, std::string> strings);
const std::string& GetStr(int number);

// Texts that the language files of both programs keep at these numbers: the buttons of message
// boxes and their titles. Each program names its other texts in resources/lang/<program>/texts.h.
constexpr int StrOK = 10, StrCancel = 11, StrYes = 12, StrNo = 13;
constexpr int StrWarningTitle = 20;  // "Warning", "Error", "Information", "Confirmation": 20 ... 23
