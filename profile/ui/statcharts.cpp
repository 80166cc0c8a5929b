/*
 * Turns the logbook's statistics into a graphics screen of bar charts over a list of records, and
 * lets the user pick a record and go to its dive. Open computes the figures once, lays out the
 * panels from the bottom up and draws; later redraws use those stored figures, so Open must come
 * before Run, Redraw or any event. Run feeds events to HandleEvent until it returns false, which
 * happens on closing or once a dive's index is in Chosen. The selection is shared state: the keys,
 * the mouse and the buttons change it through SelectRecord, and DrawRecords and ShowDive read it.
 * The two functions at the end enter graphics mode around this, one for the user and one for a PNG
 * picture without an event loop.
 */
#include "profile/ui/statcharts.h"

#include <algorithm>
#include <cmath>

#include "graphics/screen.h"
#include "language/datefmt.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "platform/pc/display.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "platform/pc/snapshot.h"
#include "platform/rtl/dosfiles.h"
#include "profile/ui/ghelp.h"
#include "resources/lang/qd/texts.h"

namespace {

// Rounds to the nearest pixel, halves away from zero, so positions worked out as fractions do not
// all shift the same way as a plain cast would make them.
int Round(double v) { return static_cast<int>(std::lround(v)); }
// One character by its code in code page 437; the screen uses 16, 24 and 25, the arrow shapes.
std::string Glyph(uint8_t c) { return std::string(1, static_cast<char>(c)); }

// The colours of the bars: each prints as a pattern of its own on the laser printer, and the
// PDF printer shows it on white paper.
constexpr int DivesColor = LightBlue, HoursColor = Brown, DepthColor = LightBlue, TimeColor = Brown,
              WaterColor = LightRed;

// The records panel: a head line with the logbook's name, then a line per record.
constexpr int RecordLineHeight = 10, RecordsTop = 5 + RecordLineHeight, RecordsText = 24;
// The height follows the number of records, and Open gives the charts what is left. Six records,
// for instance, take 15 + 60 + 5 = 80 rows, so a longer list makes the charts lower.
constexpr int RecordsHeight = RecordsTop + StatRecordCount * RecordLineHeight + 5;
constexpr size_t MaxYears = 16;

// A number without decimals. That loses nothing on the scales, whose steps are whole, nor over the
// bars, where only counts of dives are written.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld", Nearest(value));
  return text;
}

// Cuts the text to the columns; a negative room counts as none and gives an empty text.
std::string Fit(std::string text, int columns) {
  if (static_cast<int>(text.size()) > columns) text.resize(static_cast<size_t>(std::max(columns, 0)));
  return text;
}

// Exactly `columns` characters, cut or filled with blanks. The columns must not be negative,
// because the second resize takes them as an unsigned size.
std::string PadRight(std::string text, int columns) {
  text = Fit(std::move(text), columns);
  text.resize(static_cast<size_t>(columns), ' ');
  return text;
}

// Unlike PadRight this does not cut: a value wider than its column stays whole and pushes what
// follows to the right.
std::string PadLeft(const std::string& text, int columns) {
  return text.size() >= static_cast<size_t>(columns) ? text : std::string(columns - text.size(), ' ') + text;
}

// Strips blanks at both ends; a text of nothing but blanks gives "", which needs its own case
// because there is no first character to start from.
std::string Trimmed(const std::string& text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// The upper limits of the bands, ">" and the last one's lower limit: "10", ..., "50", ">50".
std::vector<std::string> UpperLimits(const std::vector<int>& limits) {
  // The list must hold at least one limit, since the last label is built from the one before it.
  // The result has one label more than there are limits, for the open band at the end.
  std::vector<std::string> labels;
  for (int limit : limits) labels.push_back(std::to_string(limit));
  labels.push_back(">" + labels.back());
  return labels;
}

// The smallest of 1, 2 or 5 times a power of ten that is not below x. The power starts at 1, so
// the step is a whole number and at least 1: 0.6 gives 1, 4.6 gives 5, and 7 finds nothing among
// 1, 2 and 5 and gives 10.
double NiceStepAtLeast(double x) {
  double power = 1;
  while (power * 10 <= x) power *= 10;
  for (;;) {
    for (double m : {1.0, 2.0, 5.0})
      if (m * power >= x) return m * power;
    power *= 10;
  }
}

// The value shown for a record, right-aligned in its column.
std::string RecordValue(const TStatRecord& r, TStatRecordKind kind, const TFormatSettings& format) {
  switch (kind) {
    // Lengths and temperatures are formatted in the units of the settings, and the padding of that
    // format is trimmed because RecordLine aligns the value itself.
    case srDeepest: return Trimmed(FormatPaneNumber(format, static_cast<int16_t>(r.Value), cvLength, 1));
    case srLongest: return std::to_string(r.Value) + " " + GetStr(StrPlanMinutes);
    case srColdest: return Trimmed(FormatPaneNumber(format, static_cast<int16_t>(r.Value), cvTemperature, 1));
    case srBusiestDay: return std::to_string(r.Value) + " " + GetStr(StrRecordDives);
    case srLongestSeries: return std::to_string(r.Value) + " " + GetStr(StrRecordDays);
    case srTotalTime: {
      char text[32];
      // Minutes as hours and two-digit minutes: 125 becomes "2:05 h".
      std::snprintf(text, sizeof text, "%ld:%02ld h", static_cast<long>(r.Value / 60), static_cast<long>(r.Value % 60));
      return text;
    }
    default: return "";
  }
}

// The columns of a chart's panel: two charts above, three below.
std::pair<int, int> ChartColumns(int chart, int maxX) {
  // Neighbouring panels keep one free column between them. With maxX 639 the upper two take 0 to
  // 318 and 320 to 639, the lower three 0 to 211, 213 to 424 and 426 to 639.
  const int half = (maxX + 1) / 2, third = (maxX + 1) / 3;
  switch (chart) {
    case 0: return {0, half - 2};
    case 1: return {half, maxX};
    case 2: return {0, third - 2};
    case 3: return {third, 2 * third - 2};
    default: return {2 * third, maxX};
  }
}

// The right edge that ChartTitleColumns assumes, so that it can answer without a graphics screen;
// Open asks the real screen instead.
constexpr int ScreenMaxX = 639;

}  // namespace

// Leaves 8 pixels for the margins and counts 8 per character: chart 0 has (318 - 8) / 8 = 38
// columns, chart 2 has 25.
int ChartTitleColumns(int chart) {
  auto [x1, x2] = ChartColumns(chart, ScreenMaxX);
  return (x2 - x1 - 8) / 8;
}

TChartScale ChartScaleOf(double top) {
  // Without anything to show the scale still has one step of 1, so DrawChart does not divide by
  // zero.
  if (top <= 0) return {1, 1};
  TChartScale scale;
  scale.Step = NiceStepAtLeast(top / 5);
  // A top of 23 gives step 5 and 5 ticks, up to 25; a top of 3 gives step 1 and 3 ticks. The small
  // amount taken off keeps a quotient that floating point left just above a whole number from
  // adding an empty tick.
  scale.Ticks = std::max(1, static_cast<int>(std::ceil(top / scale.Step - 1e-9)));
  return scale;
}

// The index of a chart here is also its place in ChartColumns and ChartPanels, so a change of
// order has to be made in all of them.
std::array<TBarChart, ChartCount> ChartsOf(const TStatFigures& f, const TFormatSettings& format) {
  std::array<TBarChart, ChartCount> charts;
  auto twoSeries = [](TBarChart& chart) {
    chart.Series = {{{}, DivesColor, ""}, {{}, HoursColor, "h"}};
  };
  TBarChart& years = charts[0];
  years.Title = GetStr(StrChartsYears);
  twoSeries(years);
  // Keeps the end of the list: of 20 years the first 4 are skipped and 16 are shown.
  size_t first = f.Years.size() > MaxYears ? f.Years.size() - MaxYears : 0;
  for (size_t k = first; k < f.Years.size(); ++k) {
    years.Labels.push_back(std::to_string(f.Years[k].Year));
    years.Series[0].Values.push_back(f.Years[k].Value.Dives);
    // Divided as a floating-point number, so that 90 minutes count as 1.5 hours in the height of
    // the bar.
    years.Series[1].Values.push_back(f.Years[k].Value.Minutes / 60.0);
  }
  TBarChart& months = charts[1];
  months.Title = GetStr(StrChartsMonths);
  twoSeries(months);
  for (int m = 0; m < 12; ++m) {
    months.Labels.push_back(std::to_string(m + 1));
    months.Series[0].Values.push_back(f.Months[static_cast<size_t>(m)].Dives);
    months.Series[1].Values.push_back(f.Months[static_cast<size_t>(m)].Minutes / 60.0);
  }

  TBarChart& depth = charts[2];
  depth.Title = GetStr(StrChartsDepth);
  depth.Series = {{{}, DepthColor, UnitLabel(cvLength, format.Units)}};
  depth.Labels = BandKeys(DepthBandLimits(format.Imperial()));
  // Both label lists come from the same limits. DrawChart takes the short ones only when the two
  // lists are equally long.
  depth.ShortLabels = UpperLimits(DepthBandLimits(format.Imperial()));
  for (int n : f.DepthBands) depth.Series[0].Values.push_back(n);
  depth.WithoutValue = f.WithoutDepth;

  TBarChart& time = charts[3];
  time.Title = GetStr(StrChartsTime);
  time.Series = {{{}, TimeColor, "min"}};
  time.Labels = BandKeys(TimeBandLimitList());
  time.ShortLabels = UpperLimits(TimeBandLimitList());
  for (int n : f.TimeBands) time.Series[0].Values.push_back(n);
  time.WithoutValue = f.WithoutTime;

  TBarChart& water = charts[4];
  water.Title = GetStr(StrChartsWater);
  water.Series = {{{}, WaterColor, UnitLabel(cvTemperature, format.Units)}};
  const TTemperatureBands& t = f.Temperatures;
  for (size_t k = 0; k < t.Dives.size(); ++k) {
    water.Labels.push_back(TemperatureKey(t, k));
    // The short label is a single number: with From 10 and Step 2, the band at index 3 gets 16.
    water.ShortLabels.push_back(std::to_string(t.From + static_cast<int>(k) * t.Step));
    water.Series[0].Values.push_back(t.Dives[k]);
  }
  water.WithoutValue = f.WithoutTemperature;
  return charts;
}

std::string RecordLine(const TStatFigures& figures, TStatRecordKind kind, const TLogbook& logbook,
                       const TFormatSettings& format, int columns) {
  const TStatRecord& r = figures.Records[kind];
  // The names take the room of the longest one.
  int nameWidth = 0;
  // Measures the names in the loaded language, so the values of the records line up below each
  // other whichever record the line is for.
  for (int k = 0; k < StatRecordCount; ++k)
    nameWidth = std::max(nameWidth, static_cast<int>(GetStr(StrRecordFirst + k).size()));
  std::string line = PadRight(GetStr(StrRecordFirst + kind), std::min(nameWidth, RecordNameColumns)) + " ";
  if (!r.Present) return Fit(line + PadLeft("-", 9), columns);
  line += PadLeft(RecordValue(r, kind, format), 9);
  // A record without a dive, or whose index gives no dive in the logbook, ends after its value;
  // the total time then tells the number of dives instead.
  if (const TDive* dive = r.Dive >= 0 ? logbook.At(r.Dive) : nullptr) {
    line += "  " + GetStr(StrDivePageDive) + FormatDiveNumber(dive->DiveNumber);
    line += "  " + FormatDate(format, GetStr(StrDateFormat), dive->Date);
    if (!dive->Text1.empty()) line += "  " + dive->Text1;
  } else if (kind == srTotalTime) {
    line += "  " + std::to_string(figures.Dives) + " " + GetStr(StrRecordDives);
  }
  return Fit(line, columns);
}

TStatCharts::TStatCharts(TGraphics& graphics, const TLogbook& logbook, std::string logbookFileName)
    : Mouse(graphics.Screen()), Graphics(graphics), Logbook(logbook), LogbookFileName(std::move(logbookFileName)) {}

void TStatCharts::Open() {
  // The figures depend on the units in Services.Format, so the services must be set before this
  // call.
  Figures = ComputeStatFigures(Logbook, Services.Format);
  const int maxX = Graphics.GetMaxX(), maxY = Graphics.GetMaxY();
  // The screen dump prints the rows above the buttons' 24: the charts and the records.
  const int printed = maxY - 24;
  RecordsPanel.Init(Graphics, 0, printed - RecordsHeight, maxX, printed);
  // Two equal rows of charts with one free row between them: with chartsBottom 377 the row height
  // is 188, and the charts take 0 to 188 and 190 to 377.
  const int chartsBottom = RecordsPanel.Y1 - 2, rowHeight = (chartsBottom - 1) / 2;
  for (int k = 0; k < ChartCount; ++k) {
    auto [x1, x2] = ChartColumns(k, maxX);
    ChartPanels[static_cast<size_t>(k)].Init(Graphics, x1, k < 2 ? 0 : rowHeight + 2, x2, k < 2 ? rowHeight : chartsBottom);
  }
  FullScreen.Init(Graphics, 0, 0, maxX, maxY);
  FullScreen.SetColor(Black);
  FullScreen.Fill();

  const int y = maxY - 18;
  const std::pair<std::string, uint16_t> buttons[] = {{Glyph(24), cmRecordUp},
                                                      {Glyph(25), cmRecordDown},
                                                      {GetStr(StrCloseButton), cmChartsClose},
                                                      {GetStr(StrChartsShowDive), cmShowRecordDive},
                                                      {GetStr(StrPrintButton), cmChartsPrint}};
  int x = 0;
  // Each button starts two pixels after the right edge of the one before, so the widths may change
  // with the language; the message box gets the rest of the row.
  for (const auto& [label, command] : buttons) {
    TGroupPanel* button = InsertWidget(FullScreen, NewGraphButton(Graphics, x, y, label, command));
    x = button->X2 + 2;
  }
  MessageBox.Init(Graphics, x, y, maxX, maxY);
  MessageBox.Draw();
  MessageBox.SetTextColor(Red);

  Mouse.Install();
  Mouse.SetRange(0, 0, maxX, maxY);
  Redraw();
}

void TStatCharts::Redraw() {
  // The pointer stays hidden while the panels are painted, and each HidePointer needs its
  // ShowPointer on the way out.
  Mouse.HidePointer();
  // Write mode and line style belong to the shared graphics object, so they are set here rather
  // than taken as other drawing left them.
  Graphics.SetWriteMode(CopyPut);
  Graphics.SetLineStyle(SolidLn, 0, NormWidth);
  std::array<TBarChart, ChartCount> charts = ChartsOf(Figures, Services.Format);
  for (int k = 0; k < ChartCount; ++k) DrawChart(ChartPanels[static_cast<size_t>(k)], charts[static_cast<size_t>(k)]);
  DrawRecords();
  Mouse.ShowPointer();
}

void TStatCharts::DrawChart(TPanel& p, const TBarChart& chart) {
  p.SetColor(Black);
  p.Fill();
  p.SetColor(Cyan);
  p.Frame();
  p.SetColor(Black);
  p.SetTextColor(White);
  p.Text(5, 4, Fit(chart.Title, (p.Width - 8) / 8));
  // The dives the chart leaves out, under the title at the right.
  if (chart.WithoutValue > 0) {
    std::string note = GetStr(StrChartsNotGiven) + " " + std::to_string(chart.WithoutValue);
    // Right-aligned by counting 5 pixels for each character of the small font.
    p.SmallText(p.Width - 4 - static_cast<int>(note.size()) * 5, 15, note);
  }
  // A chart without categories stops here as a framed panel with its title; below, the width of a
  // category is a division by their number.
  if (chart.Series.empty() || chart.Labels.empty()) return;

  const bool two = chart.Series.size() > 1;
  // Room for the scales and labels around the plot, in panel coordinates; the right margin is wide
  // only when a second scale stands there.
  const int left = 26, right = p.Width - (two ? 26 : 8), top = 28, bottom = p.Height - 13;
  // Both scales share the grid: the second takes as many steps as the first.
  std::vector<TChartScale> scales;
  for (const TBarSeries& s : chart.Series) {
    double top = s.Values.empty() ? 0 : *std::max_element(s.Values.begin(), s.Values.end());
    if (scales.empty()) {
      scales.push_back(ChartScaleOf(top));
    } else {
      int ticks = scales[0].Ticks;
      // With 3 ticks from the first series and a top of 41, the step must be at least 13.7 and
      // becomes 20, so this scale ends at 60. An empty series gets step 1, which keeps the bar
      // heights below from dividing by zero.
      scales.push_back({top > 0 ? NiceStepAtLeast(top / ticks) : 1.0, ticks});
    }
  }
  const int ticks = scales[0].Ticks;
  // Rows count downwards, so tick 0 lies on the base line and the last tick at the top of the
  // plot.
  auto rowOf = [&](int k) { return bottom - Round(k * static_cast<double>(bottom - top) / ticks); };
  {
    // The block ends the saver's life after the grid lines, before the base line and the bars are
    // drawn.
    TLineStateSaver keep(Graphics);
    Graphics.SetLineStyle(DottedLn, 0, NormWidth);
    p.SetColor(Cyan);
    for (int k = 1; k <= ticks; ++k) p.Line(left, rowOf(k), right, rowOf(k));
  }
  p.SetColor(Black);
  for (size_t s = 0; s < chart.Series.size() && s < 2; ++s) {
    p.SetTextColor(chart.Series[s].Color);
    for (int k = 0; k <= ticks; ++k) {
      std::string n = Number(k * scales[s].Step);
      int w = static_cast<int>(n.size()) * 5;
      p.SmallText(s == 0 ? left - 3 - w : right + 4, rowOf(k) - 3, n);
    }
    const std::string& unit = chart.Series[s].Unit;
    if (!unit.empty())
      p.SmallText(s == 0 ? left - 3 - static_cast<int>(unit.size()) * 5 : right + 4, top - 12, unit);
  }
  p.SetColor(Cyan);
  p.HLine(left, right, bottom);

  const int n = static_cast<int>(chart.Labels.size());
  // Kept as a fraction so that the rounding does not add up from category to category.
  const double slot = static_cast<double>(right - left) / n;
  const int series = static_cast<int>(chart.Series.size());
  // Bars take 70 % of a category, at most 40 pixels, so that a few categories do not become broad
  // blocks. With 264 pixels for 12 months the slot is 22, the group 15.4 and each of two bars 7
  // wide.
  const double group = std::clamp(slot * 0.7, 1.0, 40.0);
  const int barWidth = std::max(1, static_cast<int>(group / series));
  // The values over the bars of a chart with one series, where they fit; drawn first, so that
  // a neighbour's bar covers what runs over.
  for (int i = 0; i < n; ++i) {
    int x0 = left + Round(i * slot + (slot - barWidth * series) / 2);
    for (int s = 0; s < series; ++s) {
      const TBarSeries& ser = chart.Series[static_cast<size_t>(s)];
      // A series shorter than the labels counts as 0 for the categories it lacks.
      double v = i < static_cast<int>(ser.Values.size()) ? ser.Values[static_cast<size_t>(i)] : 0;
      // The share of the whole scale, in pixels: 23 on a scale to 25 in a plot 140 high gives
      // 128.8, so 129.
      int h = Round(v / (scales[static_cast<size_t>(s)].Step * ticks) * (bottom - top));
      // A small value keeps one row, so it can be told from a category with nothing in it.
      if (v > 0) h = std::max(h, 1);
      int x1 = x0 + s * barWidth;
      if (series == 1 && v > 0) {
        std::string text = Number(v);
        int w = static_cast<int>(text.size()) * 5 - 1;
        if (w <= barWidth + 4) {
          p.SetColor(Black);
          p.SetTextColor(White);
          p.SmallText(x1 + (barWidth - w) / 2, bottom - h - 8, text);
        }
      }
      // A pair of bars keeps a column of background between them.
      p.SetColor(ser.Color);
      if (h > 0) p.Bar(x1, bottom - h, x1 + std::max(0, barWidth - (series == 1 ? 1 : 2)), bottom);
    }
  }
  // The labels under the categories: the short ones where the others would touch, and every
  // k-th where those would too.
  auto widest = [](const std::vector<std::string>& labels) {
    size_t w = 0;
    for (const std::string& label : labels) w = std::max(w, label.size());
    return static_cast<double>(w) * 5 + 2;
  };
  const std::vector<std::string>& labels =
      widest(chart.Labels) > slot && chart.ShortLabels.size() == chart.Labels.size() ? chart.ShortLabels
                                                                                      : chart.Labels;
  // Sixteen years in 264 pixels have slots of 16.5, but a four-digit year needs 22; years have no
  // short labels, so the step becomes 2 and every second year is written.
  int every = std::max(1, static_cast<int>(std::ceil(widest(labels) / slot)));
  p.SetColor(Black);
  p.SetTextColor(White);
  for (int i = 0; i < n; i += every) {
    const std::string& label = labels[static_cast<size_t>(i)];
    int w = static_cast<int>(label.size()) * 5 - 1;
    p.SmallText(left + Round(i * slot + (slot - w) / 2), bottom + 3, label);
  }
}

void TStatCharts::DrawRecords() {
  TPanel& r = RecordsPanel;
  r.SetColor(Black);
  r.Fill();
  r.SetColor(Cyan);
  r.Frame();
  // The text starts at RecordsText, which leaves the columns to its left for the selection mark.
  const int columns = (r.Width - RecordsText - 8) / 8;
  r.SetColor(Black);
  r.SetTextColor(White);
  r.Text(RecordsText, 5,
         Fit(NameAndExtension(LogbookFileName) + ": " + std::to_string(Figures.Dives) + " " + GetStr(StrRecordDives),
             columns));
  for (int k = 0; k < StatRecordCount; ++k) {
    const int y = RecordsTop + k * RecordLineHeight;
    // Print sets the selection to -1 for a while, which matches no record here and so draws
    // neither mark nor highlight.
    const bool selected = k == Selected;
    r.SetColor(Black);
    r.SetTextColor(Yellow);
    r.Text(8, y, selected ? Glyph(16) : " ");
    r.SetTextColor(selected ? LightCyan : White);
    r.Text(RecordsText, y,
           PadRight(RecordLine(Figures, static_cast<TStatRecordKind>(k), Logbook, Services.Format, columns), columns));
  }
}

int TStatCharts::RecordAt(int x, int y) const {
  const TPanel& r = RecordsPanel;
  // Rows above the first record must be refused before the division, because it rounds towards
  // zero and would turn the rows just above into record 0.
  if (x < r.X1 || x > r.X2 || y < r.Y1 + RecordsTop) return -1;
  int k = (y - r.Y1 - RecordsTop) / RecordLineHeight;
  return k < StatRecordCount ? k : -1;
}

void TStatCharts::SelectRecord(int record) {
  // Clamping makes Up on the first record and Down on the last stay where they are, and keeps
  // Selected a valid index for ShowDive.
  Selected = std::clamp(record, 0, StatRecordCount - 1);
  Mouse.HidePointer();
  DrawRecords();
  Mouse.ShowPointer();
}

void TStatCharts::ShowDive() {
  // Chosen is set only for a record that has a dive; otherwise a beep answers and the screen stays
  // open, since HandleEvent closes it when Chosen is no longer negative.
  const TStatRecord& r = Figures.Records[static_cast<size_t>(Selected)];
  if (r.Dive < 0) {
    CurrentDisplay().Beep();
    return;
  }
  Chosen = r.Dive;
}

void TStatCharts::Print() {
  if (!Services.Print) return;
  Mouse.HidePointer();
  // The paper shows the records without the screen's choice among them.
  const int selected = Selected;
  Selected = -1;
  DrawRecords();
  Services.Print(MessageBox);
  // The selection must be back before the next event, because ShowDive uses it as an index.
  Selected = selected;
  DrawRecords();
  MessageBox.SetColor(LightGray);
  MessageBox.FillInterior();
  MessageBox.SetTextColor(Red);
  Mouse.ShowPointer();
}

bool TStatCharts::HandleEvent(TEvent& event) {
  if (event.What == evNothing) return true;
  // The buttons get the event first and may change it, so the switch below reads its kind only
  // afterwards.
  FullScreen.HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      if (int k = RecordAt(event.Where.X, event.Where.Y); k >= 0) {
        // Select first: ShowDive reads Selected, and a double click has to open the record under
        // the pointer.
        SelectRecord(k);
        if (event.Double) ShowDive();
      }
      break;
    case evKeyDown:
      switch (event.KeyCode) {
        case kbUp: SelectRecord(Selected - 1); break;
        case kbDown: SelectRecord(Selected + 1); break;
        case kbHome: SelectRecord(0); break;
        case kbEnd: SelectRecord(StatRecordCount - 1); break;
        case kbEnter: ShowDive(); break;
        case kbEsc: return false;
        case kbF1: ShowGraphicsHelp(Graphics, Mouse, Services.HelpText); break;
        default: break;
      }
      break;
    case evCommand:
      switch (event.Command) {
        case cmChartsClose: return false;
        case cmChartsPrint: Print(); break;
        case cmRecordUp: SelectRecord(Selected - 1); break;
        case cmRecordDown: SelectRecord(Selected + 1); break;
        case cmShowRecordDive: ShowDive(); break;
        default: break;
      }
      break;
    default: break;
  }
  // A dive chosen by Enter, double click or button closes the screen here.
  return Chosen < 0;
}

void TStatCharts::Run() {
  for (;;) {
    TEvent event;
    Mouse.GetEvent(event);
    // When the program is to quit, the event just fetched is dropped and Chosen stays as it is, -1
    // for no dive.
    if (Mouse.QuitRequested() || !HandleEvent(event)) return;
    // Waits only when there was no event, so queued input is handled without a pause; a failed
    // wait ends the loop.
    if (event.What == evNothing && !Mouse.WaitInput()) return;
  }
}

namespace {

// Enters the graphics screen for the charts and leaves it on every way out.
struct TChartsScreen {
  explicit TChartsScreen(TGraphics& graphics) : Graphics(graphics), Entered(EnterGraphicsScreen(graphics)) {}
  ~TChartsScreen() {
    // If entering failed there is nothing to leave, so the failure path does not switch modes.
    if (Entered) LeaveGraphicsScreen(Graphics);
  }
  TGraphics& Graphics;
  bool Entered;
};

}  // namespace

TResult<int> ShowStatisticsCharts(TGraphics& graphics, const TLogbook& logbook, const std::string& logbookFileName,
                                  const TChartServices& services) {
  TStatCharts charts(graphics, logbook, logbookFileName);
  charts.Services = services;
  // Declared after the charts and so destroyed before them: the graphics screen is left while the
  // charts object still exists.
  TChartsScreen screen(graphics);
  if (!screen.Entered) return Failure(graphics.Screen().LastError());
  charts.Open();
  charts.Run();
  graphics.Screen().Present();
  return charts.Chosen;
}

TResult<std::vector<uint8_t>> StatChartsPng(TGraphics& graphics, const TLogbook& logbook,
                                            const std::string& logbookFileName, const TFormatSettings& format) {
  TStatCharts charts(graphics, logbook, logbookFileName);
  // Must be set before Open, which computes the figures with it.
  charts.Services.Format = format;
  TChartsScreen screen(graphics);
  if (!screen.Entered) return Failure(graphics.Screen().LastError());
  charts.Open();
  std::vector<uint8_t> png;
  std::string error;
  // The picture is taken while the graphics screen is still on, since it is left only when the
  // function returns. It shows the screen as Open draws it, with the first record selected. An
  // encoder that gives no reason is reported with a general text.
  if (!EncodeScreenPng(graphics.Screen(), png, error)) return Failure(error.empty() ? "the picture could not be made" : error);
  return png;
}
