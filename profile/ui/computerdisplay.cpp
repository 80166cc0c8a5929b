/*
 * Paints one reading of a dive in the look of one of four computer displays. The model code picks
 * a layout, whose positions place depth, time and maximum depth; after a model run the stop or
 * no-stop figures follow, and then the status mark of that layout. The panel is not cleared
 * between readings, so each state must overwrite what the other one may have left, with padded
 * text, blanks or shapes in the light colour. The painters change the panel's colours freely, and
 * the main function sets them back at its end.
 */
#include "profile/ui/computerdisplay.h"

#include <array>
#include <cstdio>

#include "profile/decomodel.h"
#include "profile/ui/profilescale.h"

namespace {

struct TPos {
  int x, y;
};
// P0 depth, P1 time, P2 max depth, P3 ascent, P4 stop, P5 status.
constexpr std::array<std::array<TPos, 6>, 4> Layouts = {{
    {{{10, 10}, {122, 10}, {10, 62}, {130, 36}, {102, 62}, {55, 63}}},
    {{{10, 10}, {122, 62}, {10, 62}, {130, 36}, {102, 10}, {58, 11}}},
    {{{29, 10}, {117, 10}, {29, 34}, {117, 34}, {97, 62}, {97, 47}}},
    {{{10, 10}, {122, 10}, {10, 62}, {130, 36}, {102, 62}, {97, 47}}},
}};

std::string Int(int value, int width) { return FormatNumber(value, width, 0); }

// Text and shapes in the display's two greys: dark (8) on light (7) or the other way round.
void Dark(TPanel& p) { p.SetColor(DarkGray); }
void Light(TPanel& p) { p.SetColor(LightGray); }
void TextOn(TPanel& p, int colour, int textColour) {
  p.SetColor(colour);
  p.SetTextColor(textColour);
}

// The status is a tag pointing right, its tip at x + 45. The outline is the same in both states;
// only the filling and the text change, and the filling must come first or it would cover the
// text.
void Layout0Status(TPanel& p, const TComputerDisplayInput& in, TPos p3, int x, int y, bool deco) {
  if (in.Profile.NitroxActive) {
    Dark(p);
    p.Bar(67, p3.y - 11, 107, p3.y - 2);
    TextOn(p, 8, 7);
    p.SmallText(69, p3.y - 9, "CNS O2%");
    TextOn(p, 7, 8);
    p.SmallText(70, p3.y, Int(in.Profile.Samples[in.Cursor].CnsPercent, 3) + "%");
  }
  Dark(p);
  p.HLine(x - 2, x + 41, y - 2);
  p.HLine(x - 2, x + 41, y + 6);
  p.VLine(x - 2, y - 2, y + 6);
  p.Line(x + 41, y + 6, x + 45, y + 2);
  p.Line(x + 45, y + 2, x + 41, y - 2);
  static constexpr int RowEnds[7] = {41, 42, 43, 44, 43, 42, 41};
  if (deco) {
    TextOn(p, 7, 8);
    p.DrawChar(p3.x - 12, p3.y, 21);
    Dark(p);
    // The rows fill the inside of the outline: the middle one, r = 3, lies at y + 2 and ends at x
    // + 44, one pixel short of the tip.
    for (int r = 0; r < 7; ++r) p.HLine(x - 1, x + RowEnds[r], y - 1 + r);
    TextOn(p, 8, 7);
    p.SmallText(x, y, "DECOSTOP");
  } else {
    TextOn(p, 7, 8);
    // The blank wipes the character 21 that an earlier reading with a stop left here.
    p.Text(p3.x - 12, p3.y, " ");
    for (int r = 0; r < 7; ++r) p.HLine(x - 1, x + RowEnds[r], y - 1 + r);
    p.SmallText(x + 2, y, "NO STOP");
  }
}

// Here the tag and its arrow look the same in both states, and only the text and the character
// beside the ascent time differ.
void Layout1Status(TPanel& p, TPos p3, int x, int y, bool deco) {
  Dark(p);
  p.HLine(x - 1, x + 38, y - 2);
  p.HLine(x - 1, x + 38, y + 6);
  p.PutPixel(x + 35, y - 1);
  static constexpr int RowEnds[5] = {36, 37, 38, 37, 36};
  for (int r = 0; r < 5; ++r) p.HLine(x + 35, x + RowEnds[r], y + r);
  p.PutPixel(x + 35, y + 5);
  TextOn(p, 7, 8);
  if (deco) {
    p.DrawChar(p3.x - 12, p3.y, 168);
    // Padded to the six characters of "NO DEC", so that the longer text leaves no rest behind.
    p.SmallText(x + 2, y, "DECO  ");
  } else {
    p.Text(p3.x - 12, p3.y, " ");
    p.SmallText(x + 2, y, "NO DEC");
  }
}

// The small downward triangle right of the layout 2 label.
void Layout2Triangle(TPanel& p, int x, int y) {
  // The rows narrow by four pixels on each side around x + 38: 25, 17, 9 and then 1 pixel wide.
  p.HLine(x + 26, x + 50, y + 6);
  p.HLine(x + 30, x + 46, y + 7);
  p.HLine(x + 34, x + 42, y + 8);
  p.PutPixel(x + 38, y + 9);
}

// A downward shield: rows y .. y + 6 from x + left to x + right, then three narrowing rows.
void Shield(TPanel& p, int x, int y, int left, int right, int tipX) {
  for (int r = 0; r < 7; ++r) p.HLine(x + left, x + right, y + r);
  p.HLine(x + tipX - 8, x + tipX + 8, y + 7);
  p.HLine(x + tipX - 4, x + tipX + 4, y + 8);
  p.PutPixel(x + tipX, y + 9);
}

// Two marks share this place, the DECO shield on the left and the NO STOP triangle on the right.
// Each branch first paints the other state's mark in light grey, which erases it, and then draws
// its own.
void Layout2Status(TPanel& p, TPos p3, int x, int y, bool deco) {
  if (deco) {
    Light(p);
    Layout2Triangle(p, x, y);
    TextOn(p, 7, 8);
    p.SmallText(x + 22, y, "       ");
    Dark(p);
    Shield(p, x, y, -4, 21, 8);
    TextOn(p, 8, 7);
    p.SmallText(x - 1, y + 1, "DECO");
    TextOn(p, 7, 8);
    p.DrawChar(p3.x + 22, p3.y, 167);
  } else {
    Light(p);
    Shield(p, x, y, -4, 22, 8);
    TextOn(p, 7, 8);
    p.Text(p3.x + 22, p3.y, " ");
    Dark(p);
    Layout2Triangle(p, x, y);
    TextOn(p, 7, 8);
    p.SmallText(x + 22, y, "NO STOP");
  }
}

void Layout3Outline(TPanel& p, int x, int y) {
  p.HLine(x + 26, x + 57, y - 1);
  p.VLine(x + 26, y - 1, y + 6);
  p.VLine(x + 57, y - 1, y + 6);
  p.Line(x + 26, y + 6, x + 42, y + 9);
  p.Line(x + 42, y + 9, x + 57, y + 6);
}

// Works like layout 2 with an outline in place of the triangle. This layout shows no stop time, so
// the deco branch also blanks the field where the no-stop time stood.
void Layout3Status(TPanel& p, TPos p4, int x, int y, bool deco) {
  if (deco) {
    TextOn(p, 7, 8);
    p.Text(p4.x + 28, p4.y, "   ");
    Light(p);
    Layout3Outline(p, x, y);
    TextOn(p, 7, 8);
    p.SmallText(x + 22, y, "       ");
    Dark(p);
    Shield(p, x, y, -2, 23, 10);
    TextOn(p, 8, 7);
    p.SmallText(x + 1, y + 1, "STOP");
  } else {
    Light(p);
    Shield(p, x, y, -2, 24, 10);
    TextOn(p, 7, 8);
    p.SmallText(x + 30, y + 1, "NOSTP");
    Dark(p);
    Layout3Outline(p, x, y);
  }
}

}  // namespace

// The width is a minimum: a longer number is not cut but takes more columns. Decimals are rounded,
// so 17.96 with width 5 and one decimal gives " 18.0".
std::string FormatNumber(double value, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
  return buf;
}

// Higher bits are ignored: 0x1D has the low nibble 13 and gives layout 2. Codes not listed fall
// back to layout 0, so the result is a valid index into Layouts.
int DisplayLayout(uint16_t modelFlags) {
  switch (modelFlags & 0x0F) {
    case 0: return 1;
    case 8:
    case 13: return 2;
    case 14: return 3;
    default: return 0;
  }
}

void DrawComputerDisplay(TPanel& p, const TComputerDisplayInput& in) {
  int layout = DisplayLayout(in.Dive.ModelFlags);
  const auto& pos = Layouts[layout];
  const TProfileSample& sample = in.Profile.Samples[in.Cursor];
  TextOn(p, 7, 8);
  // The integer division drops a started minute, so the time shows whole minutes only.
  p.Text(pos[1].x, pos[1].y, Int(in.Cursor / SamplesPerMinute, 3) + ":");
  double depth = SamplePressure(sample) * DepthFactor(in.Imperial);
  p.Text(pos[0].x, pos[0].y, in.Imperial ? FormatNumber(depth, 4, 0) : FormatNumber(depth, 5, 1));
  // A maximum depth without value shows blank, as every other reader of the dive shows it.
  std::string maxDepth = in.Imperial ? "    " : "     ";
  // MaxDepth is in hundredths of a metre: 1850 shows as 18.5 m, or as 61 ft by 1850 * 3.3 / 100 =
  // 61.05. The blanks above have the same widths, 4 and 5.
  if (in.Dive.MaxDepth != NoValue)
    maxDepth =
        in.Imperial ? FormatNumber(in.Dive.MaxDepth * 3.3 / 100, 4, 0) : FormatNumber(in.Dive.MaxDepth / 100.0, 5, 1);
  p.Text(pos[2].x, pos[2].y, maxDepth);
  if (layout == 2) p.SmallText(pos[2].x - 23, pos[2].y + 1, "MAX\x10");
  // Without a model run the stop fields of the samples are not read. The colours are still those
  // set at the top, so nothing needs restoring here.
  if (!in.ModelValid) return;

  TPos p3 = pos[3], p4 = pos[4];
  bool deco = sample.DecoLevel != 0;
  // The blanks are as wide as the ascent time with its colon, and cover the stop depth, which are
  // drawn only while a stop is due.
  if (!deco) {
    p.Text(p3.x, p3.y, "   ");
    p.Text(p4.x, p4.y, "    ");
    p.Text(p4.x + 28, p4.y, Int(sample.NoStopTime, 2) + ":");
  } else {
    if (layout != 3) {
      p.Text(p3.x, p3.y, Int(sample.AscentTime, 2) + ":");
      p.Text(p4.x + 28, p4.y, Int(sample.StopTime, 2) + ":");
    }
    // Levels above 10 show the depth of level 10.
    int level = sample.DecoLevel > 10 ? 10 : sample.DecoLevel;
    p.Text(p4.x, p4.y, Int(StopDepthShown(in.Profile.AltitudeClass, in.Imperial, level), 2));
    p.SmallText(p4.x + 16, p4.y + 2, UnitText(in.Imperial));
  }

  int x = pos[5].x, y = pos[5].y;
  switch (layout) {
    case 0: Layout0Status(p, in, p3, x, y, deco); break;
    case 1: Layout1Status(p, p3, x, y, deco); break;
    case 2: Layout2Status(p, p3, x, y, deco); break;
    default: Layout3Status(p, p4, x, y, deco); break;
  }
  TextOn(p, 7, 8);
}
