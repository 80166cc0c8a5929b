/*
 * Holds one text table for the program; replacing it invalidates references that GetStr gave out
 * earlier.
 */
#include "language/langstrings.h"

namespace {
std::map<int, std::string> Strings;
const std::string Empty;
}  // namespace

void SetLanguageStrings(std::map<int, std::string> strings) { Strings = std::move(strings); }

const std::string& GetStr(int number) {
  auto found = Strings.find(number);
  return found == Strings.end() ? Empty : found->second;
}
