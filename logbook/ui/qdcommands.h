// The commands of the logbook program's menu and keys. The logbook window enables and handles
// most of them, the program the rest; the numbers are those of the menu in the language files.
#pragma once

#include <cstdint>

enum : uint16_t {
  cmNewLogbook = 30, cmSave = 32, cmSaveAs = 33, cmAbout = 100, cmOpen = 102, cmPrintDives = 105,
  cmEditDive = 106, cmNewDive = 107, cmDeleteDive = 108, cmProfile = 109, cmUnits = 110, cmComPort = 111,
  cmPrintOptions = 112, cmColors = 113, cmLanguage = 115, cmPrintLogbook = 116, cmTimeShift = 117,
  cmFilter = 118, cmUnfilter = 119, cmStatistics = 120, cmFormFeed = 121, cmInfo = 122, cmDownload = 130,
  cmPlan = 145,
  cmExport = 140,
  // The table view and the search of the logbook window.
  cmTableView = 150, cmSortNext = 151, cmSortReverse = 152, cmFind = 153, cmFindNext = 154, cmFindPrevious = 155,
  // Not in the menu: the program's first event at a first start (the sample logbook offered).
  cmOfferSample = 170,
};
