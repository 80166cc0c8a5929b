#include "qd/commandnotes.h"

#include "language/langstrings.h"
#include "logbook/ui/logbookwindow.h"
#include "resources/lang/qd/texts.h"

int RefusalString(uint16_t command, const TCommandState& state) {
  // In the order in which the logbook window disables them: the filter first, then the list.
  if (state.FilterActive && FilterDisabledCommands.Has(command)) return StrFilterRefuses;
  if (state.ListEmpty && EmptyListCommands.Has(command)) return StrNoDivesYet;
  if (command == cmProfile) return StrNoProfile;
  if (state.LowMemory && (command == cmNewDive || command == cmDownload)) return StrLogbookFull;
  if (TableCommands.Has(command)) return StrSortInTable;  // only the table turns them on
  return 0;
}

std::string DownloadNote(int inserted, bool declined) {
  if (declined) return GetStr(StrDownloadDeclined);
  if (inserted == 0) return GetStr(StrNoNewDives);
  return GetStr(StrNewDives) + std::to_string(inserted);
}
