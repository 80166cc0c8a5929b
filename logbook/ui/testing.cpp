/*
 * Builds the fixed surroundings in which the dive editor's tests run. Edit hands the test's dive,
 * the shared descriptors and the fixture's services to EditDive, while a feeder on the headless
 * display lets the test act in the middle of that call. The descriptors and choice lists are
 * function-local statics, built at first use and then left unchanged, so pointers to them stay
 * good from one test to the next. The format settings belong to the fixture and are reached by
 * reference, so the fixture must outlive the services made from it.
 */
#include "logbook/ui/testing.h"

#include "resources/lang/qd/texts.h"

#include <map>
#include <memory>

#include "language/datefmt.h"
#include "language/daynum.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "logbook/ui/editorhooks.h"
#include "platform/tv/group.h"

namespace {

// The numbers are narrowed to bytes without a check, so each must lie in 0..255: the notes' size
// of 255 still fits, 256 would become 0.
TDiveDefRec Field(uint8_t kind, int labelX, int valueX, int row, int width, int size, const std::string& caption,
                  int listNo = 0, int conversion = 0, bool alwaysEditable = true) {
  TDiveDefRec d;
  d.Kind = kind;
  d.LabelX = static_cast<uint8_t>(labelX);
  d.ValueX = static_cast<uint8_t>(valueX);
  d.Row = static_cast<uint8_t>(row);
  d.Width = static_cast<uint8_t>(width);
  d.Size = static_cast<uint8_t>(size);
  d.Caption = caption;
  d.ListNo = static_cast<uint8_t>(listNo);
  d.Conversion = static_cast<uint8_t>(conversion);
  d.AlwaysEditable = alwaysEditable ? 1 : 0;
  return d;
}

// The order must match TTestField, whose values index this list: tfDepth is 12, and entry 12 is
// the maximum depth. ControlOf finds a control by ValueX and Row, so two fields with controls must
// not share both.
const std::vector<TDiveDefRec>& Defs() {
  static const std::vector<TDiveDefRec> defs = {
      Field(dkDate, 1, 12, 1, 10, 4, "~D~ate", 0, 0, false),
      Field(dkTime, 35, 46, 1, 5, 2, "~S~tart", 0, 0, false),
      Field(dkText, 1, 12, 2, 40, 41, "~P~lace"),
      Field(dkText, 1, 12, 3, 40, 41, "S~i~te"),
      Field(dkSingleSeparator, 0, 0, 4, 0, 0, ""),
      Field(dkChoice, 1, 18, 5, 14, 1, "~A~ltitude", 1, 0, false),
      Field(dkTime, 35, 50, 5, 5, 2, "Surface ~i~nt.", 0, 0, false),
      Field(dkChoice, 1, 18, 6, 14, 1, "~W~eather", 2),
      Field(dkNumber, 35, 50, 6, 4, 2, "~V~isibility"),
      Field(dkChoice, 1, 18, 7, 14, 1, "Su~i~t", 3),
      Field(dkNumber, 35, 50, 7, 3, 2, "~T~ank", 0, cvVolume),
      Field(dkDoubleSeparator, 0, 0, 8, 0, 0, ""),
      Field(dkNumber, 1, 18, 9, 3, 2, "~M~ax. depth", 0, cvLength, false),
      Field(dkTime, 35, 50, 9, 5, 2, "Di~v~e time", 0, 0, false),
      Field(dkSignedNumber, 1, 18, 10, 3, 2, "Wate~r~", 0, cvTemperature, false),
      Field(dkNumberIfMissing, 35, 50, 10, 4, 2, "~G~as used", 0, cvPressure, false),
      Field(dkDiveType, 1, 18, 11, 40, 2, "Dive t~y~pe"),
      Field(dkActivities, 1, 18, 12, 48, 6, "A~c~tivities"),
      Field(dkSingleSeparator, 0, 0, 13, 0, 0, ""),
      Field(dkText, 1, 18, 14, 30, 31, "~B~uddy"),
      Field(dkMultiLineText, 1, 18, 15, 45, 255, "~N~otes"),
      Field(dkFlags, 1, 18, 17, 40, 2, "Flags", 0, 0, false),
  };
  return defs;
}

std::unique_ptr<TChoiceList> List(std::vector<std::string> items) {
  auto l = std::make_unique<TChoiceList>();
  l->Items = std::move(items);
  return l;
}

}  // namespace

const std::vector<const TDiveDefRec*>& EditorTestDefs() {
  static const std::vector<const TDiveDefRec*> pointers = [] {
    std::vector<const TDiveDefRec*> p;
    // The loop variable is a reference, so the address taken is that of the element in Defs(); a
    // copy's address would dangle after each turn.
    for (const TDiveDefRec& d : Defs()) p.push_back(&d);
    return p;
  }();
  return pointers;
}

// The index is not checked: it must be a TTestField value, 0 to 21.
const TDiveDefRec& EditorTestDef(int field) { return Defs()[static_cast<size_t>(field)]; }

TChoiceListSource EditorTestLists(const TFormatSettings& format) {
  static const std::unique_ptr<TChoiceList> lists[3][2] = {
      {List({"unknown", "0-700 m", "700-1500 m", "1500-2400 m"}), List({"unknown", "0-2300 ft", "2300-4900 ft", "4900-7900 ft"})},
      {List({"", "sunny", "cloudy", "rain"}), List({"", "sunny", "cloudy", "rain"})},
      {List({"", "wet suit", "dry suit"}), List({"", "wet suit", "dry suit"})},
  };
  // Only a reference to the settings is kept, and the units are read at each call. A test can thus
  // switch units and get the other list at the next lookup, but the settings must outlive the
  // returned source.
  return [&format](int listNo) -> const TChoiceList* {
    if (listNo < 1 || listNo > 3) return nullptr;
    // List 2 in imperial units is lists[1][1]. Number 0, which fields without a list carry, has
    // already returned nullptr.
    return lists[listNo - 1][format.Imperial() ? 1 : 0].get();
  };
}

void EditorTest::SetUp() {
  TvTest::SetUp();
  RegisterDiveEditorTypes();
  SetLanguageStrings({{10, "O~K~"}, {11, "Cancel"}, {116, "dd/mm/yyyy"}, {135, "Dive "}, {136, "New dive"},
                      {150, "~S~hore"}, {151, "~B~oat"}, {152, "~N~ight"}, {153, "~D~ay"}, {154, "~F~resh water"},
                      {155, "S~e~a"}, {156, "Ni~t~rox"}, {160, "~W~reck"}, {161, "~C~ave"}, {162, "~R~eef"},
                      {180, "Deco, "}, {181, "Ascent warning, "}, {182, "Low battery, "}, {183, "Error, "},
                      {195, "\x03Invalid date."}, {196, "\x03Invalid time."}, {12, "~Y~es"}, {13, "~N~o"},
                      {StrDepthPastRange, " is past the range. Keep it?"}, {StrDepthTooLarge, " does not fit."}});
  Format.CurrentYear = 2024;
  Format.CurrentMonth = 6;
}

void EditorTest::TearDown() { TvTest::TearDown(); }

TEditorServices EditorTest::Services() const { return {EditorTestLists(Format), nullptr, &Format}; }

std::string EditorTest::ScreenText(int x, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(Cell(x + i, y).Char);
  return s;
}

// The cast gives nullptr both when there is no top view and when the top view is not a dialog.
TDialog* EditorTest::Running() { return dynamic_cast<TDialog*>(TheTopView); }

bool EditorTest::Edit(TDive& dive, std::function<void()> then) {
  bool once = false;
  Display->Feeder = [&](THeadlessDisplay&) {
    if (then && !once) {
      // Set before the call, so that a feeder call made while then() runs does not start it again.
      once = true;
      then();
    }
  };
  bool ok = EditDive(dive, EditorTestDefs(), Services());
  // The feeder refers to this call's locals, so it must be gone before they are.
  Display->Feeder = nullptr;
  return ok;
}

TDive DownloadedDive() {
  TDive d;
  d.Date = DayNumber(12, 7, 2023);
  // Minutes since midnight: 10 * 60 + 30 = 630 is 10:30.
  d.StartTime = 10 * 60 + 30;
  d.AltitudeClass = 1;
  d.SurfaceInterval = NoValue;
  d.MaxDepth = 2549;
  d.DiveTime = 47;
  d.WaterTemp = -120;
  d.PressureDrop = NoValue;
  d.DiveType = 0x0101;  // nitrox mark and the download's first-dive mark
  d.ComputerFlags = 0x09;
  d.DiveNumber = 12;
  d.LogTime = 123456;
  d.ModelFlags = 0x1F3;  // nitrox-capable model, no pressure value
  // Six different values, so a comparison can tell a lost or swapped byte.
  d.Reserved = {1, 2, 3, 4, 5, 6};
  return d;
}
