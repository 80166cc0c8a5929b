// The numbers of the settings program's texts: the s<number> keys of its language files QC.E ...
// QC.S. Code names a text by its constant here; a new text gets its number in every language file
// and its name here. Texts that both programs keep at the same numbers (the buttons and titles of
// message boxes) are named in language/langstrings.h.
#pragma once

// The settings window and its controls.
constexpr int StrSettingsTitle = 120;
constexpr int StrMetric = 121, StrImperial = 122;
constexpr int StrUnitsLabel = 123;
constexpr int StrModeLabel = 124;
constexpr int StrOn = 125, StrOff = 126;
constexpr int StrPressureLabel = 127;
constexpr int StrAdjustmentLabel = 128;
constexpr int StrAdjustmentScale = 129;  // "low ... high" under the adjustment scroll bar
constexpr int StrCounter = 153;
constexpr int StrReadButton = 135, StrWriteButton = 136, StrDirectButton = 138;
constexpr int StrOptionsButton = 140, StrHistoryButton = 148;

// Reading and writing the computer's settings.
constexpr int StrTransferCancel = 104;   // the transfer dialog's button
constexpr int StrTransferWaiting = 109;  // "Waiting for the dive computer..."
constexpr int StrQcReceiving = 190;      // instead of the waiting text once the data arrives
constexpr int StrLineLost = 175;         // the line hung up during the transfer (the port follows)
constexpr int StrReadPrompt = 150;       // "Put the dive computer into transfer mode. Its settings are read ..."
constexpr int StrWritePrompt = 151;
constexpr int StrNoValidAnswer = 111;
constexpr int StrWriteFailed = 143;
constexpr int StrComputerWarning = 158;
constexpr int StrMemoryEmpty = 159;
constexpr int StrNotTheComputerRead = 161;
constexpr int StrSettingsWritten = 191;  // the computer took the settings
constexpr int StrHelpKey = 192;          // "~F1~ Help" on the status line
constexpr int StrHelpTitle = 193;        // "Keys", the help window's title
// A COM port that cannot be opened (with the reason and the serial devices found).
constexpr int StrPortHowToMap = 180;     // "Map the port ... in nereolog.conf ... with a line such as:"
constexpr int StrPortsFound = 181;       // "Serial devices found:"
constexpr int StrNoPortFound = 182;      // "No serial device was found. ..."

// The history window and files.
constexpr int StrHistoryHeadings = 154;          // with the adjustment column
constexpr int StrHistoryHeadingsNoAdjust = 156;  // models without an adjustment
constexpr int StrHistoryDamaged = 162;           // " is damaged: ..." after the file's name
constexpr int StrNoSerialNumber = 163;           // the computer gave serial number 0: no history
