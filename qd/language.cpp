/*
 * Keeps the program's one TLanguage, which loads the dive field descriptors and choice lists from
 * a resource file and hands names, lists and formatting to the rest of the program.
 */
#include "qd/language.h"

#include "language/langstrings.h"
#include "logbook/ui/divetypefield.h"
#include "logbook/ui/editinputs.h"
#include "logbook/ui/helpcontexts.h"
#include "resources/lang/qd/texts.h"

TLanguage& Language() {
  static TLanguage language;
  return language;
}

TResult<> TLanguage::ReadMore(TResourceFile& file) {
  // Cleared together, because DefPointers points at the objects that Defs owns.
  Defs.clear();
  DefPointers.clear();
  for (int i = 0; i < DiveFieldCount; ++i) {
    std::unique_ptr<TDiveDefRec> def = file.GetAs<TDiveDefRec>(DiveDefKey(i));
    if (!def) return Failure(DiveDefKey(i) + " is missing");
    // The pointer is taken before the move; the object stays where it is on the heap, even when
    // Defs grows.
    DefPointers.push_back(def.get());
    Defs.push_back(std::move(def));
  }
  for (int list = 1; list <= 3; ++list)
    for (int units = 0; units <= 1; ++units)
      Lists[list - 1][units] = file.GetAs<TChoiceList>(ChoiceListKey(list, units));
  return {};
}

void TLanguage::DateNamesInto(TFormatSettings& format) const {
  for (int m = 1; m <= 12; ++m) format.SetMonthName(m, GetStr(StrJanuary + m - 1));
  for (int d = 0; d < 7; ++d) format.SetWeekdayName(d, GetStr(StrSunday + d));
}

const TChoiceList* TLanguage::ChoiceList(int listNo, int units) const {
  if (listNo < 1 || listNo > 3) return nullptr;
  // Units other than 1 count as 0.
  return Lists[listNo - 1][units == 1 ? 1 : 0].get();
}

void TLanguage::PrepareDialog(TDialog& dialog) {
  SetFieldDialogs(dialog, [this](const std::string& key, void* data) { return RunDialog(key, data); });
  if (Format) SetFieldFormat(dialog, *Format);
}

std::string ProfileHelpText(const std::string& graphics) {
  std::string help = Language().Help ? Language().Help->Get(hcProfileWindow) : "";
  if (help.empty()) return help;
  // Above the last line, which says how the help closes.
  const std::string line = GetStr(StrGraphicsShown) + graphics + GetStr(StrGraphicsChosen);
  const size_t last = help.rfind('\n');
  // "a\nb" becomes "a\nLINE\nb": the second part starts at the line break itself, which then ends
  // the new line.
  return last == std::string::npos ? help + "\n" + line : help.substr(0, last + 1) + line + help.substr(last);
}
