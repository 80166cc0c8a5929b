// Help contexts of the logbook program. Each view the user works in has one: the status line
// shows its keys, and the help (F1, "Keys" in the "?" menu) the text that the "Help" table of
// the language file holds for it. The dialogs of the layout carry theirs (help=N). A new dialog
// takes the next free number here, help=N in its layout entry and a line in the "Help" table;
// the numbers 1000..1999 show the dialogs' status line (F1 Help, Esc Cancel).
#pragma once

#include <cstdint>

enum : uint16_t {
  hcLogbookWindow = 0,  // the program with its logbook window (65001 while the filter is active)
  hcDiveEditor = 1000,  // the dive editor and its choice lists
  hcUnitsDialog = 1010,
  hcComDialog = 1011,
  hcPrintOptDialog = 1012,
  hcColorDialog = 1013,
  hcLangDialog = 1014,
  hcTimeDialog = 1015,
  hcSortDialog = 1016,
  hcStartDialog = 1017,
  hcDiveTypeDialog = 1018,  // "TypeOf3" and "TypeOf0"
  hcActivityDialog = 1019,
  hcInfoDialog = 1020,
  hcStatDialog = 1021,
  hcPrnExtDialog = 1022,
  hcFileDialog = 1023,  // Open and Save As
  hcPlanDialog = 1024,
  hcPlanResult = 1025,  // "PlanTable" and "PlanShow"
  hcExportDialog = 1026,
  hcSearchLine = 1027,  // the search line of the logbook window
  hcFirstRunDialog = 1030,  // the first start in a folder: the sample logbook offered
  hcProfileWindow = 1100,
  hcStatCharts = 1101,  // the charts of the statistics dialog
  hcProfileWords = 1102,  // the profile in words (its own status line: F1, copy, Esc)
};
