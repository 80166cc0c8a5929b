/*
 * Draws one dive on the graphics screen and lets the user move through its samples. Open lays out
 * the panels once, and Redraw then paints the focused dive, computing Scale first because the
 * curve, labels, strips and cursor all take their positions from it. Run feeds events to
 * HandleEvent, whose keys, clicks and button commands end in MoveCursor, PointCursor, StepDive or
 * RunModel. Cursor is the shared sample index: CursorMoved moves the line and marker to it, and
 * ShowCursorValues refreshes the display, gauges, dial and saturation bars. ModelValid says
 * whether the saturation values belong to the loaded dive, so loading a dive clears it and
 * RunModel sets it.
 */
#include "profile/ui/profilewindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/screen.h"
#include "language/datefmt.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "platform/pc/display.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "platform/rtl/dosfiles.h"
#include "profile/decomodel.h"
#include "profile/shippedtables.h"
#include "profile/ui/computerdisplay.h"
#include "profile/ui/ghelp.h"
#include "profile/ui/gmouse.h"
#include "profile/ui/profilewords.h"
#include "profile/ui/watermark.h"
#include "resources/lang/qd/texts.h"

namespace {

// Halves go away from zero (2.5 becomes 3). Several callers subtract 0.3 first, which sends an
// exact half down instead.
int Round(double v) { return static_cast<int>(std::lround(v)); }
std::string Int(long value, int width) { return FormatNumber(static_cast<double>(value), width, 0); }
std::string Glyph(uint8_t c) { return std::string(1, static_cast<char>(c)); }

constexpr int GraphTop = 90;

}  // namespace


// Mouse is declared before Graphics in the class and so is initialised first; it therefore takes
// the parameter graphics, not the member. Nothing is drawn here, so a window can be built before
// the graphics screen is on.
TProfileWindow::TProfileWindow(TGraphics& graphics, TDiveCursor& dives, std::string logbookFileName)
    : Mouse(graphics.Screen()),
      Graphics(graphics),
      Dives(dives),
      LogbookFileName(std::move(logbookFileName)),
      Samples(std::make_unique<TProfileDive>()) {
  LoadFocusedDive();
}

TDive* TProfileWindow::Dive() const { return Dives.Dive(); }

// With no focused dive the load is skipped and Samples keeps its former content, so code that
// reads the samples has to ask HasProfile first. The model's values and the cursor position belong
// to the previous dive and are dropped here.
void TProfileWindow::LoadFocusedDive() {
  TDive* dive = Dive();
  HasProfile = dive && LoadProfileDive(*dive, *Samples);
  ModelValid = false;
  Cursor = 0;
}

bool TProfileWindow::Imperial() const { return Services.Format.Imperial(); }
double TProfileWindow::DepthFactorNow() const { return DepthFactor(Imperial()); }

// Row of sample i, counted down from the top of the graph. For example 3 bar in metres gives 3 *
// 10 = 30, and at 5 pixels per metre the row is 150.
int TProfileWindow::SampleRow(int i) const {
  return Round(SamplePressure(Samples->Samples[i]) * DepthFactorNow() * Scale.PxPerUnit);
}

// Needs the graphics screen on, since the layout comes from its size. It clears ModelValid, so
// RunModel has to come after it, not before.
void TProfileWindow::Open() {
  ModelValid = false;
  const int maxX = Graphics.GetMaxX(), maxY = Graphics.GetMaxY();
  // The layout hangs from the bottom edge. With maxY = 479, RowBase is 439, the graph ends at 389,
  // the four strips fill 395 to 435 and the buttons start at 461.
  RowBase = maxY - 40;
  GraphBottom = RowBase - 50;
  StripTop = RowBase - 44;
  Cursor = 0;
  ComputerPanel.Init(Graphics, 0, 0, 158, 80);
  GaugesPanel.Init(Graphics, 160, 0, 318, 80);
  TissuesPanel.Init(Graphics, 320, 0, 468, 80);
  DataPanel.Init(Graphics, 470, 0, maxX, 80);
  GraphPanel.Init(Graphics, 39, GraphTop, maxX, GraphBottom);
  DepthLabels.Init(Graphics, 0, GraphTop, 39, GraphBottom);
  MarkArea.Init(Graphics, 39, GraphBottom, maxX, RowBase);
  for (int s = 0; s < 4; ++s) Strips[s].Init(Graphics, 0, StripTop + 10 * s, maxX, StripTop + 10 * s + 10);
  TimeLabels.Init(Graphics, 40, RowBase + 2, maxX, RowBase + 10);
  FullScreen.Init(Graphics, 0, 0, maxX, maxY);
  FullScreen.SetColor(White);

  const int y = maxY - 18;
  struct TButtonDef {
    std::string label;
    uint16_t command;
  };
  const TButtonDef left[] = {{Glyph(27), cmCursorLeft},
                             {Glyph(24), cmPreviousDive},
                             {Glyph(25), cmNextDive},
                             {GetStr(StrCloseButton), cmProfileClose},
                             {GetStr(StrModelButton), cmRunModel},
                             {GetStr(StrPrintButton), cmProfilePrint}};
  int x = 0;
  // Each button starts 2 pixels after the end of the one before, so labels of another language may
  // be wider or narrower. The message box then takes what is left up to 616, in front of the last
  // button at 618.
  for (const TButtonDef& b : left) {
    TGroupPanel* button = InsertWidget(FullScreen, NewGraphButton(Graphics, x, y, b.label, b.command));
    x = button->X2 + 2;
  }
  MessageBox.Init(Graphics, x, y, 616, maxY);
  MessageBox.Draw();
  MessageBox.SetTextColor(Red);
  InsertWidget(FullScreen, NewGraphButton(Graphics, 618, y, Glyph(26), cmCursorRight));

  Mouse.Install();
  Mouse.SetRange(0, 0, maxX, maxY);
  Redraw();
}

// Repaints the whole dive in a fixed order: the watermark goes under the grid and curve, and Scale
// is computed before anything that is placed by it. Without a profile it returns at once and
// leaves the screen as it is.
void TProfileWindow::Redraw() {
  // The pixels kept under the marker belong to the picture about to be erased; put back later,
  // they would leave a patch of the old dive in the new graph.
  Marker.Reset();
  // A position left of the screen makes the next click count as a move. At 2 pixels per sample, a
  // click at x = 0 is 10 away, above the threshold of 1 in HandleEvent.
  LastMouseX = -10;
  if (!HasProfile) return;
  Mouse.HidePointer();
  // Each redraw starts from the same drawing state, whatever the last one left behind.
  Graphics.SetWriteMode(CopyPut);
  Graphics.SetLineStyle(SolidLn, 0, NormWidth);
  GraphPanel.Erase();
  MarkArea.Erase();
  DepthLabels.Erase();
  TimeLabels.Erase();
  FullScreen.SetColor(Black);
  // These rows lie above the rectangles of the panels erased so far, so they are cleared
  // separately.
  FullScreen.Bar(39, GraphTop - 4, Graphics.GetMaxX(), GraphTop);
  FullScreen.VLine(38, GraphTop, GraphBottom);
  DrawWatermark();
  // This may also raise the deepest point stored in Samples to the MOD, so it has to run before
  // DrawGraph decides whether the MOD line fits.
  Scale = ComputeScales(*Samples, Imperial(), GraphPanel.Width, GraphPanel.Height);
  DrawGraph();
  DrawDepthLabels();
  DrawTimeLabels();
  DrawMarkStrips();

  MarkArea.SetColor(Cyan);
  MarkArea.Frame();
  MarkArea.Grid(Scale.TimeTicks, 1);
  Graphics.SetColor(Cyan);
  Graphics.Rectangle(0, GraphBottom, 39, RowBase);

  CursorLine.Init(Graphics, 39, GraphBottom + 1, Graphics.GetMaxX(), RowBase - 1);
  CursorLine.SetColor(White);
  // The line starts at x = 0, which agrees with Cursor because Open and StepDive have both set it
  // to 0 before they redraw.
  CursorLine.Show(0, 0, 0, CursorLine.Height);

  ComputerPanel.Draw();
  // DrawGauges decides HasDial for this dive. DrawDiveData and ShowCursorValues read it, so they
  // have to follow.
  DrawGauges();
  DrawTissues();
  DrawDiveData();
  ShowCursorValues();
  // RunModel disables this button when it is done; a newly drawn dive can be computed again.
  EnableButton(Mouse, FullScreen.Child.get(), cmRunModel);
  Mouse.ShowPointer();
}

void TProfileWindow::DrawWatermark() {
  WatermarkLoaded = DrawWatermarkFile(Graphics.Screen(), DataFilePath("QD.WAT"), GraphTop, GraphBottom);
  if (!WatermarkLoaded) return;
  Graphics.SetColor(Black);
  Graphics.Line(0, 0, 2, 2);
}

void TProfileWindow::DrawGraph() {
  TPanel& g = GraphPanel;
  g.SetColor(Cyan);
  g.Frame();
  g.Grid(Scale.TimeTicks, Scale.DepthTicks);
  const TProfileDive& p = *Samples;
  if (p.NitroxActive) {
    int y = Round(p.ModPressure * DepthFactorNow() * Scale.PxPerUnit);
    // A MOD deeper than the bottom of the graph gets no line. At 3 bar, 10 metres per bar and 6
    // pixels per metre, y is 180, which shows in a graph 299 high.
    if (y < g.Height) {
      g.SetColor(LightMagenta);
      g.HLine(0, g.Width, y);
      g.SetColor(Black);
      g.SetTextColor(LightMagenta);
      g.SmallText(g.Width - 64, y - 3, " ppO2=" + FormatNumber(p.PpO2Limit, 3, 1) + "bar");
    }
  }
  TLineStateSaver keep(Graphics);
  Graphics.SetLineStyle(SolidLn, 0, ThickWidth);
  g.SetColor(White);
  g.MoveTo(0, 0);
  for (int i = 0; i <= p.LastSample; ++i) {
    g.LineTo(Round(i * Scale.PxPerSample), SampleRow(i));
    // The colour is set after the segment to sample i has been drawn, so it applies to the segment
    // that leaves that sample. Bits 1 to 4 of the word choose it: 0x04 & 0x1E is not zero and
    // gives LightMagenta, while 0x01 gives White.
    g.SetColor((p.Samples[i].PressureWord & 0x1E) ? LightMagenta : White);
  }
}

void TProfileWindow::DrawDepthLabels() {
  TPanel& d = DepthLabels;
  d.SetColor(Cyan);
  d.Grid(1, Scale.DepthTicks);
  Graphics.SetTextStyle(DefaultFont, HorizDir, 1);
  Graphics.SetTextJustify(LeftText, TopText);
  for (int k = 1; k <= Scale.DepthTicks; ++k) {
    // With a height of 300 and 8 ticks, label 3 falls at 112.5; less 0.3 it rounds to 112 instead
    // of 113.
    int y = Round(k * static_cast<double>(d.Height) / Scale.DepthTicks - 0.3);
    Graphics.SetColor(Cyan);
    Graphics.OutTextXY(3, y + GraphTop - 8, Int(k * Scale.DepthStep, 3));
    // The upper half of the labels takes another colour when the watermark is there. With 9 ticks,
    // 4.5 rounds to 5, so labels 1 to 5 are Blue and the rest Black.
    bool onPicture = WatermarkLoaded && k <= Round(Scale.DepthTicks / 2.0);
    d.SetColor(onPicture ? Blue : Black);
    d.SetTextColor(Cyan);
    d.SmallText(28, Scale.Imperial ? y - 8 : y - 6, UnitText(Scale.Imperial));
  }
  d.SetColor(Cyan);
  d.Frame();
}

void TProfileWindow::DrawTimeLabels() {
  TPanel& t = TimeLabels;
  t.SetColor(Black);
  t.SetTextColor(White);
  // Whole minutes per interval: 60 minutes in 12 ticks give 5, so the third label reads 15'. At 10
  // pixels per minute it starts at 150 - 20 = 130. The loop stops before the last tick, so the
  // right edge has no label.
  int step = Round(Scale.MinutesMax / Scale.TimeTicks);
  for (int k = 1; k < Scale.TimeTicks; ++k)
    t.Text(Round(k * step * Scale.PxPerSample * SamplesPerMinute) - 20, 1, Int(k * step, 3) + "'");
}

void TProfileWindow::DrawMarkStrips() {
  struct TStripDef {
    uint16_t bit;
    std::string label;
    int labelX;
  };
  const TStripDef defs[4] = {
      {MarkDown, Glyph(25), 16}, {MarkUp, Glyph(24), 16}, {MarkRbt, "RBT", 8}, {MarkBreathing, "\x13\x14", 12}};
  for (int s = 0; s < 4; ++s) {
    TPanel& strip = Strips[s];
    TLineStateSaver keep(Graphics);
    strip.SetColor(LightMagenta);
    Graphics.SetWriteMode(CopyPut);
    Graphics.SetLineStyle(DottedLn, 0, NormWidth);
    strip.Line(39, 4, strip.Width, 4);
    strip.SetColor(Black);
    strip.SetTextColor(LightMagenta);
    strip.Text(defs[s].labelX, 1, defs[s].label);
    strip.SetColor(LightMagenta);
    Graphics.SetLineStyle(SolidLn, 0, ThickWidth);
    for (int i = 0; i <= Samples->LastSample; ++i) {
      if (!IsMarked(defs[s].bit, Samples->Samples[i])) continue;
      // The strips begin at the left edge of the screen but the graph at 39, so that offset is
      // added. Sample 10 at 2.5 pixels per sample gives 65 - 1 = 64, which is 39 + 25, under its
      // point on the curve.
      int x = Round(i * Scale.PxPerSample + 40) - 1;
      // The dash is about one sample wide, so neighbouring marked samples join into a bar. Below
      // half a pixel per sample the width rounds to 0 and the two ends coincide.
      strip.Line(x, 4, x + Round(Scale.PxPerSample), 4);
    }
  }
}

// Draws the fixed parts of the gauges and prepares the bars and the dial; ShowCursorValues sets
// their levels afterwards.
void TProfileWindow::DrawGauges() {
  TPanel& g = GaugesPanel;
  g.Draw();
  g.SetTextColor(LightMagenta);
  const std::pair<int, uint8_t> backdrop[] = {{6, 177}, {14, 177}, {22, 255}, {30, 176},
                                              {38, 176}, {46, 254}, {54, 166}, {58, 166}};
  for (auto [y, c] : backdrop) g.Text(5, y, std::string(11, static_cast<char>(c)));
  g.SetTextColor(Magenta);
  g.SmallText(5, 9, GetStr(StrMicroAxis));
  g.SmallText(5, 15, GetStr(StrBubbleAxis));
  g.SmallText(5, 32, GetStr(StrWorkAxis));
  g.SmallText(5, 55, GetStr(StrTemperatureAxis));
  const int iconY = g.Height - 12;
  g.SetTextColor(Brown);
  g.Text(36, iconY, Glyph(10));
  g.SetTextColor(LightBlue);
  // The length is given because the first character is code 0; without it the string would end
  // there and be empty.
  g.Text(49, iconY, std::string("\x00\x01\x02", 3));
  g.SetTextColor(LightRed);
  g.Text(78, iconY, Glyph(3));
  BubbleGauge.Init(Graphics, g.X1 + 33, g.Y1 + 6, g.X1 + 45, g.Y1 + 64, White, Brown, Black);
  TempGauge.Init(Graphics, g.X1 + 54, g.Y1 + 6, g.X1 + 66, g.Y1 + 64, White, LightBlue, Black);
  WorkGauge.Init(Graphics, g.X1 + 75, g.Y1 + 6, g.X1 + 87, g.Y1 + 64, White, LightRed, Black);

  TDive* dive = Dive();
  // The dial needs a known, non-zero pressure drop and a known tank volume. Otherwise it is left
  // out, and with it the rate line in DrawDiveData.
  HasDial = dive && dive->PressureDrop != NoValue && dive->PressureDrop != 0 && dive->TankVolume != NoValue;
  if (!HasDial) return;
  g.SetColor(LightGray);
  g.SetTextColor(LightCyan);
  g.Text(118, g.Height - 12, "\x13\x14");
  Dial.Init(Graphics, g.X1 + 126, g.Y1 + 32, 24, 6, White, LightCyan, Black);
  g.SetColor(LightGray);
  g.SetTextColor(LightCyan);
  if (Imperial())
    g.SmallText(99, g.Height - 21, "cft/min /10");
  else
    g.SmallText(114, g.Height - 21, "l/min");
  const int r = 24;
  // With an aspect of 1 the correction is 0 and topY is 6; with 0.5 it is 0.5 * 24 / 2 = 6 and
  // topY becomes 12.
  const int topY = r - 18 + Round((1 - Graphics.GetAspect()) * r / 2);
  // The places run from lower left over the top to lower right, in the order of the numbers below.
  const std::pair<int, int> places[5] = {
      {r - 16, r + 5}, {r - 16, r - 10}, {r - 4, topY}, {r + 8, r - 10}, {r + 8, r + 5}};
  // Tenths of a cubic foot, chosen to stand near the metric numbers at the same places: 7 means
  // 0.7 * 28.3 = 19.8 l/min, beside 20. One needle position therefore serves both units.
  const char* imperialNumbers[5] = {"4", "7", "10", "14", "18"};
  const char* metricNumbers[5] = {"10", "20", "30", "40", "50"};
  Dial.SetColor(Black);
  Dial.SetTextColor(White);
  for (int i = 0; i < 5; ++i)
    Dial.SmallText(places[i].first, places[i].second, Imperial() ? imperialNumbers[i] : metricNumbers[i]);
}

void TProfileWindow::DrawTissues() {
  TPanel& t = TissuesPanel;
  t.Draw();
  // Eight bars 10 pixels wide, one every 14: the first spans 29 to 39 from the panel's left edge,
  // the last 127 to 137.
  for (int i = 1; i <= 8; ++i)
    TissueBars[i - 1].Init(Graphics, t.X1 + 15 + 14 * i, t.Y1 + 6, t.X1 + 25 + 14 * i, t.Y1 + 66, LightGray,
                           LightMagenta, LightGray);
  t.SetColor(LightGray);
  t.SetTextColor(DarkGray);
  // The bars are 60 pixels high, so 25% is 15 pixels; the 50% label is at 15 * 2 + 4 = 34, beside
  // the middle of the bars at 36.
  for (int j = 0; j <= 4; ++j) t.SmallText(3, 15 * j + 4, Int(100 - 25 * j, 3) + "%");
  t.SetColor(DarkGray);
  t.Box(25, 6, t.Width - 5, 66);
  t.SetColor(LightGray);
  t.SmallText(38, 70, GetStr(StrCompartments));
}

void TProfileWindow::DrawDiveData() {
  TPanel& d = DataPanel;
  d.Draw();
  d.SetColor(LightGray);
  d.SetTextColor(DarkGray);
  TDive* dive = Dive();
  if (!dive) return;
  const TProfileDive& p = *Samples;
  std::vector<std::string> lines;
  // The lines are collected first and placed at the end, because the mix and the rate appear for
  // some dives and not for others.
  auto line = [&](int label, const std::string& value) { lines.push_back(GetStr(label) + " " + value); };
  line(StrProfileDive, FormatDiveNumber(dive->DiveNumber));
  line(StrProfileFile, NameAndExtension(LogbookFileName));
  line(StrProfileDate, FormatDate(Services.Format, "dd.mm.yyyy", dive->Date));
  // The start time is an unsigned 16-bit number, so the marker for an unknown value is cast to the
  // same type before they are compared. The time is kept in minutes and formatted from seconds:
  // 600 becomes 36000, which is 10:00.
  line(StrProfileStart,
       dive->StartTime == static_cast<uint16_t>(NoValue) ? "" : FormatTime(Services.Format, "hh:mm", dive->StartTime * 60));
  line(StrProfilePlace, dive->Text1.empty() ? "-" : dive->Text1.substr(0, 12));
  std::string temp;
  // The temperature is stored in hundredths of a degree Celsius: 1840 gives 18 in Celsius, and
  // 1840 * 9 / 500 + 32 = 65.12, so 65, in Fahrenheit. The degree sign is a separate literal
  // because F and C are hex digits and would be read as part of the escape.
  if (dive->WaterTemp != NoValue)
    temp = Imperial() ? std::to_string(Nearest(dive->WaterTemp * 9.0 / 500 + 32)) + "\xF8" "F (min)"
                      : std::to_string(Nearest(dive->WaterTemp / 100.0)) + "\xF8" "C (min)";
  line(StrProfileWater, temp);
  if (p.NitroxActive) line(StrNitroxMix, FormatNumber(p.FractionO2 * 100, 2, 0) + "% ");
  if (HasDial)
    line(p.NitroxActive ? StrGasRate : StrAirRate, Imperial() ? FormatNumber(p.AirRate / 28.3, 3, 2) + " cft/min"
                                                : FormatNumber(p.AirRate, 4, 1) + " l/min");
  // Nitrox adds a line, so the text starts higher. With the rate line too there are eight lines,
  // the last at 5 + 7 * 9 = 68, inside the panel's 80 pixels.
  int y = p.NitroxActive ? 5 : 9;
  for (const std::string& text : lines) {
    d.Text(5, y, text);
    y += 9;
  }
}

void TProfileWindow::ShowCursorValues() {
  ComputerPanel.SetColor(LightGray);
  ComputerPanel.SetTextColor(DarkGray);
  TDive* dive = Dive();
  if (dive) DrawComputerDisplay(ComputerPanel, {*Samples, *dive, Cursor, ModelValid, Imperial()});

  const TProfileDive& p = *Samples;
  // The gauges show a mean over up to two samples on each side, which steadies them. The window is
  // cut at both ends of the dive.
  int first = std::max(0, Cursor - 2), last = std::min(p.LastSample, Cursor + 2);
  // The sums start with the cursor's sample, which the loop adds again, so it counts twice. This
  // is why n is one more than the window: 6 in mid-dive (8 to 12 for cursor 10) and 4 at sample 0.
  double bubble = BubbleClass(p.Samples[Cursor]), work = WorkClass(p.Samples[Cursor]),
         temp = TempClass(p.Samples[Cursor]);
  for (int i = first; i <= last; ++i) {
    bubble += BubbleClass(p.Samples[i]);
    work += WorkClass(p.Samples[i]);
    temp += TempClass(p.Samples[i]);
  }
  const double n = last - first + 2;
  BubbleGauge.SetLevel(bubble / n / 7.0);
  WorkGauge.SetLevel(work / n / 7.0);
  TempGauge.SetLevel(temp / n / 7.0);
  // The rate is divided by 60, so 30 l/min gives 0.5, the middle of the dial, where DrawGauges put
  // the number 30.
  if (HasDial) Dial.SetValue(Cursor > p.LastSample ? 0.0 : (p.WorkSlope * (work / n) + 8.0) / 60.0);

  if (!ModelValid) return;
  const TProfileSample& s = p.Samples[Cursor];
  for (int j = 0; j < 8; ++j) {
    TLevelBar& bar = TissueBars[j];
    // A saturation of 101 or more wins over the mask. Below that, bit j picks the colour of bar j:
    // a mask of 0x05 makes bars 0 and 2 Red and the others Green.
    bar.LevelColor = s.Saturation[j] >= 101 ? Magenta : (s.LoadingMask >> j) & 1 ? Red : Green;
    bar.SetLevel(s.Saturation[j] / 100.0);
  }
  TPanel& t = TissuesPanel;
  t.SetColor(DarkGray);
  TLineStateSaver keep(Graphics);
  Graphics.SetLineStyle(DottedLn, 0, NormWidth);
  // Lines at rows 21, 36 and 51 mark the quarters of the 60-pixel bars. They are drawn after the
  // bars, whose new levels would otherwise cover them.
  for (int k = 1; k <= 3; ++k) t.Line(25, Round(k * 15 + 6), t.Width - 5, Round(k * 15 + 6));
}

void TProfileWindow::CursorMoved() {
  // As for the depth labels, 0.3 sends exact halves down: sample 5 at 2.5 pixels is 12.5 and lands
  // on 12. Sample 0 gives -0.3, which still rounds to 0.
  int x = Round(Cursor * Scale.PxPerSample - 0.3);
  Mouse.HidePointer();
  // The marker's old pixels go back before the line moves, so that neither leaves a trace of the other.
  Marker.Restore(Graphics);
  // The line is erased in the colour it was drawn in, whatever colour the last drawing left current.
  Graphics.SetColor(CursorLine.Color);
  // An XOR line vanishes when the same pixels are drawn again, so the style has to match the one
  // Redraw set before the line was first shown.
  Graphics.SetLineStyle(SolidLn, 0, NormWidth);
  CursorLine.Move(x, CursorLine.LY1, x, CursorLine.LY2);
  ShowCursorValues();
  // The marker takes screen coordinates, so the graph's corner at 39 and GraphTop is added to the
  // panel positions.
  Marker.DrawAt(Graphics, 39 + x, GraphTop + SampleRow(Cursor));
  Mouse.ShowPointer();
}

void TProfileWindow::MoveCursor(int delta) {
  if (!HasProfile) return;
  // Overshooting is allowed: Home and End pass a step longer than the highest sample index and
  // rely on this limit to stop at the first or last sample.
  Cursor = std::clamp(Cursor + delta, 0, Samples->LastSample);
  CursorMoved();
}

void TProfileWindow::PointCursor(int mouseX, int mouseY) {
  // Clicks count from the top of the graph down to the bottom of the mark area; elsewhere they
  // leave the cursor and LastMouseX alone.
  if (!HasProfile || mouseY < GraphTop || mouseY > MarkArea.Y2) return;
  int x0 = CursorLine.X1;
  if (mouseX < x0)
    Cursor = 0;
  else if (mouseX - x0 <= Samples->LastSample * Scale.PxPerSample)
    Cursor = std::min(Round((mouseX - x0) / Scale.PxPerSample), Samples->LastSample);
  else
    Cursor = Samples->LastSample;
  LastMouseX = mouseX;
  CursorMoved();
}

void TProfileWindow::StepDive(int direction) {
  if (!Dives.CanStep(direction)) {
    CurrentDisplay().Beep();
    return;
  }
  if (HasProfile) {
    Graphics.SetWriteMode(CopyPut);
    Graphics.SetLineStyle(SolidLn, 0, NormWidth);
    // Showing the XOR line once more at its own place takes it off the screen before the next dive
    // is drawn.
    CursorLine.Show(CursorLine.LX1, CursorLine.LY1, CursorLine.LX2, CursorLine.LY2);
  }
  Dives.Step(direction);
  // HasDial still describes the dive being left, so the needle has to go before Redraw decides the
  // flag anew.
  if (HasDial) Dial.HideNeedle();
  LoadFocusedDive();
  Redraw();
}

void TProfileWindow::RunModel() {
  // The results stay valid until another dive is loaded, so a second request does nothing.
  if (!HasProfile || ModelValid) return;
  Mouse.HidePointer();
  MessageBox.SetColor(LightGray);
  MessageBox.Text(7, 6, GetStr(StrComputing));
  std::string shown;
  RunDecoModel(*Samples,
               [&](int percent) {
                 std::string text = Int(percent, 3);
                 // Progress may be reported more often than the number changes; equal texts are
                 // skipped to save drawing.
                 if (text == shown) return;
                 shown = text;
                 MessageBox.Text(103, 6, text);
                 // The event loop stands still while the model runs, so the progress has to be
                 // sent to the display from here.
                 Graphics.Screen().Present();
               },
               TableDirectory);
  // Set before ShowCursorValues, which leaves out the saturation bars while the flag is false.
  ModelValid = true;
  ShowCursorValues();
  MessageBox.SetColor(LightGray);
  MessageBox.FillInterior();
  // On other tables than the shipped ones the values are not the computer's: the box says so.
  if (!ChangedTableFiles(TableDirectory).empty()) MessageBox.Text(7, 6, GetStr(StrTablesChangedShort));
  DisableButton(Mouse, FullScreen.Child.get(), cmRunModel);
  Mouse.ShowPointer();
}

void TProfileWindow::Print() {
  if (!Services.Print) return;
  // The pointer is hidden so that it does not appear in a printed picture of the screen.
  Mouse.HidePointer();
  Services.Print(MessageBox);
  MessageBox.SetColor(LightGray);
  MessageBox.FillInterior();
  // Gives the box back the text colour set in Open, whatever colour the print action used.
  MessageBox.SetTextColor(Red);
  Mouse.ShowPointer();
}

void TProfileWindow::ShowHelp() { ShowGraphicsHelp(Graphics, Mouse, Services.HelpText); }

bool TProfileWindow::ShowWords() {
  TDive* dive = Dive();
  // Having nothing to show is no failure: true keeps the window open. False is kept for a graphics
  // screen that cannot be entered again.
  if (!Services.ShowWords || !HasProfile || !dive) return true;
  // The tables matter to the text only when values computed from them are in it.
  const bool changedTables = ModelValid && !ChangedTableFiles(TableDirectory).empty();
  const std::vector<std::string> lines = ProfileInWords(
      {*dive, *Samples, Services.Format, NameAndExtension(LogbookFileName), ModelValid, changedTables, true});
  // Entering graphics again clears the screen: the picture is kept and put back as it was, with
  // the cursor, the model's values and the message box.
  Mouse.HidePointer();
  TFramebuffer& screen = Graphics.Screen();
  const int rows = screen.Height();
  // One byte per pixel, rows one after another: pixel x of row y is at y * Width + x.
  std::vector<uint8_t> picture(static_cast<size_t>(rows) * TFramebuffer::Width);
  for (int y = 0; y < rows; ++y) std::copy_n(screen.Row(y), TFramebuffer::Width, &picture[y * TFramebuffer::Width]);
  LeaveGraphicsScreen(Graphics);
  Services.ShowWords(lines);
  if (!EnterGraphicsScreen(Graphics)) return false;
  for (int y = 0; y < rows; ++y) std::copy_n(&picture[y * TFramebuffer::Width], TFramebuffer::Width, screen.Row(y));
  // The rows were written directly, not through drawing calls, so the framebuffer is told that its
  // picture has changed.
  screen.Touch();
  Mouse.ShowPointer();
  return true;
}

bool TProfileWindow::HandleEvent(TEvent& event) {
  if (event.What == evNothing) return true;
  // The buttons get the event first, and its type is read afterwards. A click that a button has
  // turned into a command is thus handled as that command.
  FullScreen.HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
    case evMouseAuto:
      // Repeated mouse events redraw the cursor only after half a sample of travel: at 2.5 pixels
      // per sample a shift of 1 pixel is ignored, and one of 2 passes.
      if (std::abs(LastMouseX - event.Where.X) >= Scale.PxPerSample / 2) PointCursor(event.Where.X, event.Where.Y);
      break;
    case evKeyDown: {
      uint16_t key = event.KeyCode;
      bool ctrl = event.ControlKeyState & kbCtrlShift;
      // An arrow key may arrive with its plain code and the Ctrl state beside it; both forms are
      // brought to one code, which moves by a minute instead of a sample.
      if (key == kbLeft && ctrl) key = kbCtrlLeft;
      if (key == kbRight && ctrl) key = kbCtrlRight;
      switch (key) {
        case kbLeft: MoveCursor(-1); break;
        case kbRight: MoveCursor(1); break;
        case kbCtrlLeft: MoveCursor(-SamplesPerMinute); break;
        case kbCtrlRight: MoveCursor(SamplesPerMinute); break;
        case kbHome: MoveCursor(-MaxSampleIndex - 1); break;
        case kbEnd: MoveCursor(MaxSampleIndex + 1); break;
        case kbUp: StepDive(-1); break;
        case kbDown: StepDive(1); break;
        case kbEsc: return false;
        case kbF1: ShowHelp(); break;
        default:
          if ((event.CharCode() == 't' || event.CharCode() == 'T') && !ShowWords()) return false;
          break;
      }
      break;
    }
    case evCommand:
      switch (event.Command) {
        case cmProfileClose: return false;
        case cmProfilePrint: Print(); break;
        case cmPreviousDive: StepDive(-1); break;
        case cmNextDive: StepDive(1); break;
        case cmRunModel: RunModel(); break;
        case cmCursorLeft: MoveCursor(-1); break;
        case cmCursorRight: MoveCursor(1); break;
        default: break;
      }
      break;
    default: break;
  }
  return true;
}

void TProfileWindow::Run() {
  for (;;) {
    TEvent event;
    Mouse.GetEvent(event);
    // A closed window ends the profile like Esc.
    if (Mouse.QuitRequested() || !HandleEvent(event)) return;
    // A dive without a profile shows nothing: one poll of the events, then the window closes.
    if (!HasProfile) return;
    // Waits only when no event was pending, so queued input is worked off first. A failed wait
    // ends the window as well.
    if (event.What == evNothing && !Mouse.WaitInput()) return;
  }
}

bool ShowProfileWindow(TGraphics& graphics, TDiveCursor& dives, const std::string& logbookFileName, bool runModel) {
  return ShowProfileWindow(graphics, dives, logbookFileName, runModel, TProfileServices{});
}

bool ShowProfileWindow(TGraphics& graphics, TDiveCursor& dives, const std::string& logbookFileName, bool runModel,
                       const TProfileServices& services) {
  auto window = std::make_unique<TProfileWindow>(graphics, dives, logbookFileName);
  // Set before Open, which already draws scales and values in the units of Services.Format.
  window->Services = services;
  if (!EnterGraphicsScreen(graphics)) return false;
  // Every way out, an exception included, leaves the screen in text mode.
  struct TLeave {
    TGraphics& Graphics;
    // Locals are destroyed in reverse order, so text mode returns while the window object still
    // exists. When entering graphics fails, the function has returned before this guard is made.
    ~TLeave() { LeaveGraphicsScreen(Graphics); }
  } leave{graphics};
  window->Open();
  // Follows Open, which would otherwise clear ModelValid again and draw the dive without the
  // model's values.
  if (runModel) window->RunModel();
  window->Run();
  graphics.Screen().Present();
  return true;
}
