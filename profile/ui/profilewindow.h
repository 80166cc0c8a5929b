// The profile window of the logbook program: the graphics screen on which the user studies one
// dive: its depth curve with scales, the MOD line, the event marks and a cursor, the imitation
// of the computer's display at the cursor, gauges, saturation bars and the dive's data, and the
// buttons that move the cursor, step through the dives, run the decompression model, print the
// screen and close it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dial.h"
#include "graphics/levelbar.h"
#include "graphics/xorline.h"
#include "language/formatsettings.h"
#include "logbook/divecursor.h"
#include "profile/ui/cursormarker.h"
#include "profile/ui/gbuttons.h"
#include "profile/ui/ghelp.h"
#include "profile/ui/gmouse.h"
#include "profile/ui/profilescale.h"
#include "profile/samples.h"

// Commands of the window's buttons.
enum : uint16_t {
  cmProfileClose = 100, cmProfilePrint = 101, cmPreviousDive = 102, cmNextDive = 103, cmRunModel = 104,
  cmCursorLeft = 108, cmCursorRight = 109,
};

// What the window takes from the program around it.
struct TProfileServices {
  // What the Print button runs (the screen dump of the printer layer), with the message box for
  // its progress and status texts. Without it the button does nothing.
  std::function<void(TPanel& messageBox)> Print;
  // The window's help, shown by F1 in a panel over the screen until the next key or click; lines
  // as the help window of the text screen takes them ("~" around key names). Without a text F1
  // does nothing. A text fits the panel in ProfileHelpColumns x ProfileHelpLines.
  std::string HelpText;
  // The units of the scales and values, and the form of the dive's date and time.
  TFormatSettings Format;
  // What T runs: the dive told in lines (ProfileInWords), shown on the text screen while the
  // graphics screen rests, since a screen reader cannot read a picture. Without it T does nothing.
  std::function<void(const std::vector<std::string>& lines)> ShowWords;
};

// Shows the cursor's dive on the graphics screen until the user closes the window; stepping to
// other dives moves the cursor. The screen is back in text mode on return,
// whatever happened. False when the graphics screen could not be entered (no window to show it
// in); the framebuffer's LastError says why. With runModel the model has run when the dive shows.
bool ShowProfileWindow(TGraphics& graphics, TDiveCursor& dives, const std::string& logbookFileName, bool runModel,
                       const TProfileServices& services);
// Without print action and help text, in metric units.
bool ShowProfileWindow(TGraphics& graphics, TDiveCursor& dives, const std::string& logbookFileName,
                       bool runModel = false);

constexpr int ProfileHelpColumns = GraphicsHelpColumns, ProfileHelpLines = GraphicsHelpLines;

class TProfileWindow {
 public:
  // Draws with graphics, which must have started (GraphicsInit).
  TProfileWindow(TGraphics& graphics, TDiveCursor& dives, std::string logbookFileName);

  TProfileServices Services;

  // Builds the screen and draws the dive; the graphics screen must be on.
  void Open();
  // Runs the event loop until the window closes.
  void Run();
  // One event as the loop handles it; false when it closes the window.
  bool HandleEvent(TEvent& event);

  void Redraw();
  void MoveCursor(int delta);
  void PointCursor(int mouseX, int mouseY);
  void StepDive(int direction);
  void RunModel();
  void ShowHelp();
  void Print();
  // The dive in words on the text screen (Services.ShowWords), then the screen as it was; false
  // when the graphics screen cannot come back (the window then closes).
  bool ShowWords();

  TDive* Dive() const;
  TProfileDive& Profile() { return *Samples; }
  bool HasProfile = false;
  bool ModelValid = false;
  bool WatermarkLoaded = false;
  bool HasDial = false;
  int Cursor = 0;
  int LastMouseX = -10;
  TProfileScale Scale;
  int RowBase = 0, GraphBottom = 0, StripTop = 0;
  std::string TableDirectory;  // of the model's table files; "" is the current directory

  TGroupPanel ComputerPanel, GaugesPanel, TissuesPanel, DataPanel, GraphPanel, DepthLabels, MarkArea, TimeLabels,
      FullScreen;
  std::array<TGroupPanel, 4> Strips;
  TPanel MessageBox;
  TXorLine CursorLine;
  TLevelBar BubbleGauge, TempGauge, WorkGauge;
  std::array<TLevelBar, 8> TissueBars;
  TDial Dial;
  TCursorMarker Marker;
  TGraphicsMouse Mouse;  // installed while the window is open

 private:
  bool Imperial() const;
  double DepthFactorNow() const;
  int SampleRow(int i) const;
  void LoadFocusedDive();
  void DrawWatermark();
  void DrawGraph();
  void DrawDepthLabels();
  void DrawTimeLabels();
  void DrawMarkStrips();
  void DrawGauges();
  void DrawTissues();
  void DrawDiveData();
  void ShowCursorValues();
  void CursorMoved();

  TGraphics& Graphics;
  TDiveCursor& Dives;
  std::string LogbookFileName;
  std::unique_ptr<TProfileDive> Samples;
};
