// The statistics charts of the logbook program: a graphics screen with the dives and hours per
// year and per month, the dives by depth, dive time and water temperature as bars, and the
// records, each naming its dive. Up and Down choose a record, Enter (or Show dive) goes to its
// dive in the logbook window; Print prints the screen, Close or Esc leaves.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "graphics/panel.h"
#include "language/formatsettings.h"
#include "logbook/logbook.h"
#include "logbook/statfigures.h"
#include "platform/rtl/result.h"
#include "profile/ui/gbuttons.h"
#include "profile/ui/gmouse.h"

// Commands of the screen's buttons.
enum : uint16_t {
  cmChartsClose = 100, cmChartsPrint = 101, cmRecordUp = 102, cmRecordDown = 103, cmShowRecordDive = 104,
};

// What the screen takes from the program around it, as the profile window does.
struct TChartServices {
  // What Print runs (the screen dump), with the message box for its progress; none: nothing.
  std::function<void(TPanel& messageBox)> Print;
  std::string HelpText;  // F1's text; GraphicsHelpColumns x GraphicsHelpLines
  TFormatSettings Format;
};

// A bar chart: a group of bars per category, one bar of each series, each series on its own
// scale (the first at the left, the second at the right, in the series' colours).
struct TBarSeries {
  std::vector<double> Values;
  int Color = 0;
  std::string Unit;  // above its scale ("h"), or ""
};
struct TBarChart {
  std::string Title;
  std::vector<std::string> Labels;       // under each category
  std::vector<std::string> ShortLabels;  // instead, where the labels would touch
  std::vector<TBarSeries> Series;
  int WithoutValue = 0;  // dives that the chart leaves out, told after the title
};

constexpr int ChartCount = 5;
// The room of a chart's title on the screen, in characters of the 8 x 8 font.
int ChartTitleColumns(int chart);
// The charts of the figures, in the screen's order: per year, per month, depth, time, water.
// The years are the last ones that fit their chart (16 at most).
std::array<TBarChart, ChartCount> ChartsOf(const TStatFigures& figures, const TFormatSettings& format);

// The line of a record: its name, its value and the dive it names (number, date, place), "-"
// for a record that no dive holds; cut to `columns`. The names (at most RecordNameColumns) take
// the room of the longest one.
constexpr int RecordNameColumns = 24;
std::string RecordLine(const TStatFigures& figures, TStatRecordKind kind, const TLogbook& logbook,
                       const TFormatSettings& format, int columns);

// A scale from 0 in at most 5 steps of 1, 2 or 5 times a power of ten that reach `top`.
struct TChartScale {
  double Step = 1;
  int Ticks = 1;
};
TChartScale ChartScaleOf(double top);

class TStatCharts {
 public:
  // Draws with graphics, which must have started; the logbook is the one the figures count.
  TStatCharts(TGraphics& graphics, const TLogbook& logbook, std::string logbookFileName);

  TChartServices Services;

  // Builds the screen and draws it; the graphics screen must be on.
  void Open();
  void Run();
  // One event as the loop handles it; false when the screen closes.
  bool HandleEvent(TEvent& event);
  void Redraw();
  void SelectRecord(int record);
  void Print();

  TStatFigures Figures;
  int Selected = 0;  // the chosen record, a TStatRecordKind
  int Chosen = -1;   // the index in the logbook of the dive to go to, once the user chose one

  std::array<TPanel, ChartCount> ChartPanels;
  TPanel RecordsPanel;
  TGroupPanel FullScreen;
  TPanel MessageBox;
  TGraphicsMouse Mouse;

 private:
  void DrawChart(TPanel& panel, const TBarChart& chart);
  void DrawRecords();
  void ShowDive();
  int RecordAt(int x, int y) const;

  TGraphics& Graphics;
  const TLogbook& Logbook;
  std::string LogbookFileName;
};

// Shows the charts of the logbook until the user closes them. The index of the dive to go to
// (-1 for none), or why the graphics screen could not be entered. The screen is back in text
// mode on return.
TResult<int> ShowStatisticsCharts(TGraphics& graphics, const TLogbook& logbook, const std::string& logbookFileName,
                                  const TChartServices& services);

// The charts screen as a PNG file's bytes; needs a display that keeps a graphics screen without
// showing it (the headless one).
TResult<std::vector<uint8_t>> StatChartsPng(TGraphics& graphics, const TLogbook& logbook,
                                            const std::string& logbookFileName, const TFormatSettings& format);
