// The numbers of the logbook program's texts: the s<number> keys of its language files QD.E ...
// QD.S. Code names a text by its constant here; a new text gets its number in every language file
// and its name here. Texts that both programs keep at the same numbers (the buttons and titles of
// message boxes) are named in language/langstrings.h.
#pragma once

// Files and their dialogs.
constexpr int StrOpenButton = 14;     // "~O~pen"
constexpr int StrOpenTitle = 17;      // "Open logbook"
constexpr int StrSaveAsTitle = 18;    // "Save logbook as"
constexpr int StrNameLabel = 19;      // "~N~ame"
constexpr int StrFilesLabel = 191;    // "~F~iles"
constexpr int StrNotALogbook = 102;   // " cannot be read as a logbook." after the file's name
constexpr int StrAlreadyExists = 103; // " already exists. Replace it?"
constexpr int StrSaveChanges = 105;   // " has been changed. Save it?"
constexpr int StrNotSaved = 112;      // " could not be saved."
constexpr int StrNameTooLong = 230;   // " will not open by itself at the next start: ..."
constexpr int StrSavedElsewhere = 280; // " was saved by another program meanwhile. Replace it?"
constexpr int StrRemovedElsewhere = 281; // " was removed meanwhile ... Save this logbook there again?"
constexpr int StrRecoveryKept = 295;   // " was not saved when qd last ended. Its changes are kept beside it in " (the file follows)
constexpr int StrRecoveryHowToOpen = 296; // ": open that file with File / Open." after the recovery file's name

// The Export command.
constexpr int StrExportFileTitle = 240;  // "Export dives", the file dialog's title
constexpr int StrExportFailed = 241;     // " could not be exported:" after the file's name, before the reason
constexpr int StrExportDone = 242;       // " dives exported to " between the number of dives and the file
constexpr int StrExportChanged = 243;    // " values ... were changed or left out." after their number
constexpr int StrExportNoTables = 244;   // the model's table files are missing: no model values
constexpr int StrTablesChanged = 380;    // the model's table files are not the shipped ones
constexpr int StrTablesChangedShort = 381;  // the same in the profile window's message box
constexpr int StrExportOverLogbook = 245; // " is the open logbook: ..." after the chosen file's name

// The download.
constexpr int StrDownloadTitle = 24;
constexpr int StrDownloadPrompt = 25;    // "Put the dive computer into transfer mode. ..."
constexpr int StrDownloadWaiting = 26;   // "Waiting for the dive computer..." (interrupt-driven transfer)
constexpr int StrReceiving = 350;        // instead of the waiting text once the data arrives
constexpr int StrLineLost = 290;         // the line hung up during the transfer (the port follows)
constexpr int StrNewDives = 421;         // "Download complete, new dives: " before their number
constexpr int StrNoNewDives = 422;       // "Download complete: no new dives."
constexpr int StrDownloadDeclined = 423; // the dives of another computer were not added

// The help window.
constexpr int StrHelpTitle = 351;        // "Keys"
constexpr int StrTransferFailed = 108;
constexpr int StrOtherComputer = 109;    // the dives come from another computer: add them anyway?
// A COM port that cannot be opened (with the reason and the serial devices found).
constexpr int StrPortHowToMap = 330;     // "Map the port ... in nereolog.conf ... with a line such as:"
constexpr int StrPortsFound = 331;       // "Serial devices found:"
constexpr int StrNoPortFound = 332;      // "No serial device was found. ..."
// Options / Serial port: whether a port's device is there; what Map wrote.
constexpr int StrDevicePresent = 427;    // "present"
constexpr int StrDeviceMissing = 428;    // "not present"
constexpr int StrDeviceNoAccess = 429;   // "no access, group " before the group to join
constexpr int StrMappedInto = 430;       // "Written into " before the file
constexpr int StrMappedButVariable = 431; // " is set ..." after NEREOLOG_COMn: it names the device instead
constexpr int StrMappedButHere = 432;    // the working directory's nereolog.conf is read in its place

// Start-up and the logbook window.
constexpr int StrSplashPrompt = 60;      // "Press Enter to start"
constexpr int StrSplashTitle = 70;
constexpr int StrSplashLine1 = 80;       // "your dives"
constexpr int StrSplashLine2 = 90;       // "in your logbook"
constexpr int StrDivesLabel = 99;        // "~D~ives" above the dive list
constexpr int StrAbout = 100;
constexpr int StrLogbookFull = 101;
constexpr int StrTwinDives = 104;        // two dives with the same date and start time
constexpr int StrEnterByHand = 106;      // "Dives are normally downloaded ... Enter a dive by hand?"
constexpr int StrDeleteDive = 107;       // "Delete dive number " before the number
constexpr int StrInvalidTime = 196;      // "Invalid time or range."
constexpr int StrDepthPastRange = 440;   // " is deeper than the dive computer can measure ... Keep this depth?" after the depth
constexpr int StrDepthTooLarge = 441;    // " is more than a logbook can hold ..." after the depth
// The status line's messages (at most 64 columns: the logbook's name takes the line's right end).
constexpr int StrSaved = 420;            // " saved." after the logbook's name
constexpr int StrNoProfile = 424;        // F5 on a dive without profile
constexpr int StrNoDivesYet = 425;       // a command of the dives on an empty list
constexpr int StrFilterRefuses = 426;    // a command that Select dives turns off
constexpr int StrGraphicsShown = 470;    // the profile window's help: "Graphics: " before how it is shown
constexpr int StrGraphicsChosen = 471;   // after it: how NEREOLOG_GRAPHICS chooses

// Dates: formats and names.
constexpr int StrDateFormat = 116;       // "dd/mm/yyyy": the editor, the clock of the status line
constexpr int StrLongDateFormat = 197;   // "dd nnn yyyy": the detail pane, the list's page heading
constexpr int StrShortDateFormat = 199;  // "dd/mm/yy": the logbook list's rows
constexpr int StrInvalidDate = 195;
constexpr int StrSunday = 31;            // Sunday ... Saturday: 31 ... 37
constexpr int StrJanuary = 211;          // January ... December: 211 ... 222

// The dive editor and what the detail pane says of a dive.
constexpr int StrEditorTitle = 135;      // "Dive " before the number
constexpr int StrNewDiveTitle = 136;
constexpr int StrShore = 150, StrBoat = 151, StrNight = 152, StrDay = 153;
constexpr int StrFreshWater = 154, StrSea = 155, StrNitroxDive = 156;
constexpr int StrFirstActivity = 160;    // "~W~reck" ...: one text per activity bit, 160 ... 171
constexpr int StrFirstFlag = 180;        // "Deco, " ...: one text per computer flag, 180 ... 183

// The profile window.
constexpr int StrCloseButton = 124;
constexpr int StrPrintButton = 129;
constexpr int StrModelButton = 132;
constexpr int StrCompartments = 130;
constexpr int StrComputing = 133;
constexpr int StrProfileDive = 118, StrProfileFile = 119, StrProfileDate = 120, StrProfileStart = 121;
constexpr int StrProfilePlace = 122, StrProfileWater = 123;
constexpr int StrAirRate = 137, StrGasRate = 138, StrNitroxMix = 139;
constexpr int StrTemperatureAxis = 140, StrWorkAxis = 141, StrMicroAxis = 142, StrBubbleAxis = 143;

// Printing.
constexpr int StrPrinting = 131;
constexpr int StrPrinterNotReady = 194;
constexpr int StrNoSuchRange = 198;
constexpr int StrDivePageTitle = 53;     // "Nereolog dive log"
constexpr int StrDivePageDive = 134;     // "Dive " before the number on a dive page
constexpr int StrListHeadings = 110;     // the column headings of the logbook list
constexpr int StrPrintNotFinished = 260; // "The printout could not be finished:" before the reason
constexpr int StrPrintedTo = 261;        // "Printed to " before the print file's name

// The planner (Dives, Plan...).
constexpr int StrPlanMinutes = 300;        // "min"
constexpr int StrPlanRested = 301;         // the plan starts rested
constexpr int StrPlanAfterDive = 302;      // "after dive " before the number
constexpr int StrPlanInterval = 303;       // ", surface interval " before h:mm
constexpr int StrPlanDepth = 304;          // table column headings
constexpr int StrPlanNoStop = 305;
constexpr int StrPlanNoStopBottomTime = 306; // the plan's rows
constexpr int StrPlanComputerLeaving = 307;
constexpr int StrPlanStops = 308;
constexpr int StrPlanAscent = 309;
constexpr int StrPlanRunTime = 310;
constexpr int StrPlanOxygen = 311;
constexpr int StrPlanNone = 312;
constexpr int StrPlanNote1 = 313;          // the two lines on what the log does not carry
constexpr int StrPlanNote2 = 314;
constexpr int StrPlanBadDepth = 315;
constexpr int StrPlanBadTime = 316;
constexpr int StrPlanTooLong = 317;
constexpr int StrPlanBeyondModel = 318;
constexpr int StrPlanBadInterval = 319;
constexpr int StrPlanNoProfile = 320;
constexpr int StrPlanPlace = 321;          // the place of the planned dive in the profile window
constexpr int StrPlanAir = 322;            // the mix: "air", or "nitrox " before "32 %"
constexpr int StrPlanNitrox = 323;
constexpr int StrPlanWater = 324;          // ", water " before the temperature
constexpr int StrPlanDescent = 325;        // "Descent " 20 m/min ", ascent " 10 m/min ", work class " 1
constexpr int StrPlanAscentRate = 326;
constexpr int StrPlanWorkClass = 327;
constexpr int StrPlanTableNote1 = 328;     // the two lines on what a no-stop bottom time is
constexpr int StrPlanTableNote2 = 329;
constexpr int StrPlanLeft = 360;           // the plan's row: what its bottom time leaves of the no-stop time
constexpr int StrPlanExceeded = 361;       // "exceeded by " before the minutes
constexpr int StrPlanShownNoStop = 362;    // what the computer shows on leaving: "no stop, no-stop time " 12 min
constexpr int StrPlanShownDeco = 363;      // or "deco level " 4: 12 m, 13 min
constexpr int StrPlanBeyondMod = 364;      // the warning, before the depth
constexpr int StrPlanBadOxygen = 365;
constexpr int StrPlanNoNitrox = 366;

// The table view and the search of the logbook window.
constexpr int StrTableFirstHead = 400;   // the column heads "No.", "Date", ... "Buddy", the marks: 400 ... 409
constexpr int StrFindCaption = 410;      // "Find:" before the searched text
constexpr int StrFindOf = 411;           // " of " between the hit's place and the number of hits
constexpr int StrFindNone = 412;         // no dive holds the text
constexpr int StrFindKeys = 413;         // the keys of the search line
constexpr int StrSortInTable = 414;      // a sort key in the list: the status line's message

// The statistics charts (the Charts button of the statistics dialog).
constexpr int StrChartsYears = 500;      // "Dives and hours per year", the charts' titles: 500 ... 504
constexpr int StrChartsMonths = 501;
constexpr int StrChartsDepth = 502;
constexpr int StrChartsTime = 503;
constexpr int StrChartsWater = 504;
constexpr int StrChartsNotGiven = 505;   // "not given:" before the number of dives without the chart's value
constexpr int StrRecordFirst = 506;      // the records' names "Deepest dive" ... "Last dive": 506 ... 513
constexpr int StrRecordDives = 514;      // "dives" after the number of dives of the busiest day
constexpr int StrRecordDays = 515;       // "days" after the length of the longest series
constexpr int StrChartsShowDive = 516;   // the button that goes to the record's dive
// The profile in words (the profile window's T, qdlog profile --describe). The texts with %1 ..
// take values in that order (FillIn of profile/ui/profilewords.h); times are m:ss of the dive.
constexpr int StrWordsTitle = 600;         // the window's title
constexpr int StrWordsSummary = 601;       // dive time, greatest depth, when
constexpr int StrWordsDescent = 602;       // depth reached, time, rate
constexpr int StrWordsBottom = 603;        // the kinds of phase at a depth, for the two texts below
constexpr int StrWordsStop = 604;
constexpr int StrWordsSurfacing = 605;
constexpr int StrWordsPhaseAt = 606;       // kind, from, to, how long, depth
constexpr int StrWordsPhaseBetween = 607;  // kind, from, to, how long, shallowest, deepest
constexpr int StrWordsNoStopHeld = 608;
constexpr int StrWordsAscent = 609;        // from depth, at, time to the surface
constexpr int StrWordsFastAscent = 610;    // limit, from, to, from depth, to depth, fastest rate
constexpr int StrWordsNoFastAscent = 611;  // limit
constexpr int StrWordsMarkDown = 612;      // the marks by the window's strips: 612 ... 615
constexpr int StrWordsMarkTimes = 616;     // mark, its times
constexpr int StrWordsTimeRange = 617;     // from, to
constexpr int StrWordsNoMarks = 618;
constexpr int StrWordsNoDeco = 619;        // shortest no-stop time, when
constexpr int StrWordsDecoRun = 620;       // from, to, deepest stop, from when
constexpr int StrWordsDecoTime = 621;      // the time with a stop owed
constexpr int StrWordsDecoAtEnd = 622;     // the stop still owed at the end
constexpr int StrWordsSaturation = 623;    // percent, compartment, its half-time, when
constexpr int StrWordsCns = 624;           // percent
constexpr int StrWordsModelHint = 625;     // Model adds the computer's part
constexpr int StrWordsLabel = 626;         // label, value
constexpr int StrWordsNoDecoAtAll = 627;   // no stop, no-stop time 99 or more throughout
constexpr int StrWordsConsumption = 628;   // the label of the breathing rate at the surface
constexpr int StrWordsMod = 629;           // the mix's maximum operating depth, its ppO2
constexpr int StrWordsCopied = 630;        // the copy went to the clipboard
constexpr int StrWordsCopySent = 631;      // the copy was sent to the terminal's clipboard
constexpr int StrWordsNoClipboard = 632;   // the display has no clipboard
