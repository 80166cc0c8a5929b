#include "logbook/ui/diveeditor.h"

#include <gtest/gtest.h>

#include "language/daynum.h"
#include "language/units.h"
#include "logbook/diveblock.h"
#include "logbook/ui/choicefield.h"
#include "logbook/ui/divetypefield.h"
#include "logbook/ui/editinputs.h"
#include "logbook/ui/testing.h"
#include "logbook/ui/editorhooks.h"
#include "platform/tv/group.h"
#include "platform/tv/statictext.h"

namespace {

using DiveEditorTest = EditorTest;

// All stored fields of a dive, for comparing a dive before and after the editor.
std::vector<uint8_t> Bytes(const TDive& dive) {
  TMemoryStream s;
  dive.Store(s);
  return s.Data;
}

TLabel* LabelOf(TDialog& dialog, TView* control) {
  for (int i = 0; i < dialog.Count(); ++i)
    if (auto* l = dynamic_cast<TLabel*>(dialog.At(i)); l && l->Link == control) return l;
  return nullptr;
}

TEST_F(DiveEditorTest, DialogIsBuiltFromTheDescriptors) {
  TDive dive;
  dive.DiveNumber = 12;
  dive.Date = DayNumber(5, 3, 1995);
  std::unique_ptr<TDialog> editor = BuildDiveEditor(dive, EditorTestDefs(), Services());
  EXPECT_EQ(editor->GetBounds(), TRect(11, 0, 80, 23));
  EXPECT_EQ(editor->Title, "Dive 0012");
  EXPECT_EQ(editor->DataSize(), DiveBlockSize);
  // The first selectable control has the focus: the date of a dive entered by hand.
  EXPECT_EQ(editor->Current, ControlOf<TDateInput>(*editor, tfDate));
  // Controls by kind, at their descriptor's places and widths.
  EXPECT_EQ(ControlOf<TTextInput>(*editor, tfPlace)->Size.X, 42);
  EXPECT_EQ(ControlOf<TTextInput>(*editor, tfPlace)->MaxLen, 40);
  EXPECT_EQ(ControlOf<TNumberInput>(*editor, tfDepth)->MaxLen, 3);
  EXPECT_TRUE(ControlOf<TNumberInput>(*editor, tfWaterTemp)->Signed);
  EXPECT_FALSE(ControlOf<TNumberInput>(*editor, tfPressureDrop)->Signed);
  EXPECT_EQ(ControlOf<TChoiceField>(*editor, tfAltitude)->Size.X, 14);
  EXPECT_EQ(ControlOf<TChoiceField>(*editor, tfChoice3)->List, EditorTestLists(Format)(3));
  EXPECT_EQ(ControlOf<TStaticText>(*editor, tfFlags)->Size.X, 39);
  EXPECT_TRUE(ControlOf<TDiveTypeField>(*editor, tfDiveType)->WithNitrox);  // a dive entered by hand
  auto* date = ControlOf<TDateInput>(*editor, tfDate);
  ASSERT_NE(LabelOf(*editor, date), nullptr);
  EXPECT_EQ(LabelOf(*editor, date)->Text, "~D~ate");
  EXPECT_EQ(LabelOf(*editor, date)->Size.X, 6);
  EXPECT_EQ(LabelOf(*editor, ControlOf<TStaticText>(*editor, tfFlags))->Size.X, 6);  // one more
  dive.DiveNumber = NoValue;
  EXPECT_EQ(BuildDiveEditor(dive, EditorTestDefs(), Services())->Title, "New dive");
}

TEST_F(DiveEditorTest, TypeAndActivityFieldsOpenTheEditorsDialogs) {
  std::vector<std::string> asked;
  TEditorServices services = Services();
  services.Dialogs = [&asked](const std::string& key, void*) {
    asked.push_back(key);
    return false;
  };
  TDive dive;
  std::unique_ptr<TDialog> editor = BuildDiveEditor(dive, EditorTestDefs(), services);
  ControlOf<TDiveTypeField>(*editor, tfDiveType)->Open();
  ControlOf<TActivitiesField>(*editor, tfActivities)->Open();
  EXPECT_EQ(asked, (std::vector<std::string>{"TypeOf3", "Activity"}));
}

TEST_F(DiveEditorTest, ScreenShowsFieldsUnitsSeparatorsAndButtons) {
  TDive dive;
  dive.Date = DayNumber(5, 3, 1995);
  dive.MaxDepth = 2550;
  dive.AltitudeClass = 1;
  dive.ComputerFlags = 0x01;
  dive.Text4 = "Some notes";
  std::vector<std::string> rows;
  Key(kbAltN);  // the notes field shows its free space
  Edit(dive, [&] {
    for (int y : {1, 4, 5, 8, 9, 17, 20}) rows.push_back(ScreenText(11, y, 69));
    Key(kbEsc);
  });
  ASSERT_EQ(rows.size(), 7u);
  // The desktop column of a dialog column c is c + 11; labels and values start one column in.
  EXPECT_EQ(rows[0].substr(1, 22), " Date       05/03/1995");
  EXPECT_EQ(rows[1], "\xC7" + std::string(67, '\xC4') + "\xB6");
  EXPECT_EQ(rows[2].substr(18, 9), " 0-700 m ");
  EXPECT_EQ(rows[3], "\xCC" + std::string(67, '\xCD') + "\xB9");
  EXPECT_EQ(rows[4].substr(1, 25), " Max. depth        25.5m ");  // a length with its decimal
  EXPECT_EQ(rows[5].substr(19, 4), "Deco");
  EXPECT_EQ(rows[5].substr(60, 5), " 96 %");
  EXPECT_NE(rows[6].find("OK"), std::string::npos);
  EXPECT_LT(rows[6].find("OK"), rows[6].find("Cancel"));
}

TEST_F(DiveEditorTest, ImperialUnitsShowTheirLabelsAndLists) {
  Format.Units = usImperial;
  TDive dive;
  dive.MaxDepth = 2550;
  dive.AltitudeClass = 1;
  std::unique_ptr<TDialog> editor = BuildDiveEditor(dive, EditorTestDefs(), Services());
  uint8_t* block = nullptr;
  std::vector<uint8_t> data = DiveToBlock(dive);
  block = data.data();
  editor->SetData(block);
  EXPECT_EQ(ControlOf<TNumberInput>(*editor, tfDepth)->Data, "   84");  // feet whole
  EXPECT_EQ(ControlOf<TChoiceField>(*editor, tfAltitude)->Text(), "0-2300 ft");
  bool ft = false;
  for (int i = 0; i < editor->Count(); ++i)
    if (auto* t = dynamic_cast<TStaticText*>(editor->At(i)); t && t->Text == "ft") ft = true;
  EXPECT_TRUE(ft);
  ReleaseBlock(data);
}

TEST_F(DiveEditorTest, OkTakesTheEditedFieldsAndCancelNone) {
  TDive dive;
  dive.Date = DayNumber(5, 3, 1995);
  dive.StartTime = 14 * 60;
  dive.DiveNumber = NoValue;
  dive.Text1 = "old place";
  std::unique_ptr<TDive> original = dive.Clone();
  auto typeEdits = [this] {
    Key(kbAltS);
    Key(kbBack);  // start time cleared
    Key(kbAltP);
    Key(kbEnd);
    for (int i = 0; i < 9; ++i) Key(kbBack);
    Keys("Blue Hole");
    Key(kbAltM);
    Keys("25");
    Key(kbAltR);
    Keys("-4");
    Key(kbAltA);
    Key(kbDown);  // altitude popup
    Key(kbDown);
    Key(kbDown);
    Key(kbEnter);
  };
  typeEdits();
  Key(kbEsc);  // cancel: nothing changes
  EXPECT_FALSE(Edit(dive));
  EXPECT_EQ(Bytes(dive), Bytes(*original));

  typeEdits();
  Key(kbEnter);  // OK
  ASSERT_TRUE(Edit(dive));
  EXPECT_EQ(static_cast<int16_t>(dive.StartTime), NoValue);
  EXPECT_EQ(dive.Text1, "Blue Hole");
  EXPECT_EQ(dive.MaxDepth, 2500);
  EXPECT_EQ(dive.WaterTemp, -400);
  EXPECT_EQ(dive.AltitudeClass, 2);
  // What was not touched stays as it was.
  EXPECT_EQ(dive.Date, original->Date);
  EXPECT_EQ(dive.DiveTime, NoValue);
  EXPECT_EQ(dive.DiveNumber, NoValue);
}

TEST_F(DiveEditorTest, DownloadedDiveKeepsItsMeasuredFields) {
  TDive dive = DownloadedDive();
  std::unique_ptr<TDive> original = dive.Clone();
  std::unique_ptr<TDialog> editor = BuildDiveEditor(dive, EditorTestDefs(), Services());
  auto* depth = ControlOf<TNumberInput>(*editor, tfDepth);
  ASSERT_NE(depth, nullptr);
  EXPECT_FALSE(depth->Options & ofSelectable);
  EXPECT_EQ(LabelOf(*editor, depth)->Text, "Max. depth");  // no hot key
  EXPECT_EQ(editor->Current, ControlOf<TTextInput>(*editor, tfPlace));
  // The computer gave no pressure value (bit 8): that number stays editable.
  EXPECT_TRUE(ControlOf<TNumberInput>(*editor, tfPressureDrop)->Options & ofSelectable);

  // Tab visits every control once; none of the read-only ones is among them.
  const std::vector<int> readOnly = {tfDate, tfStartTime, tfAltitude, tfSurfaceInterval, tfDepth, tfDiveTime, tfWaterTemp};
  std::vector<TPoint> visited;  // where the focused view lies
  int tabs = 0;
  Display->Feeder = [&](THeadlessDisplay& d) {
    TDialog* running = Running();
    if (!running || tabs > 30) return;
    if (running->Current) visited.push_back(running->Current->Origin);
    if (tabs++ < 30) {
      d.PushKey(kbTab);
      return;
    }
  };
  Key(kbAltM);   // the hot key of a read-only field does nothing
  Keys("9");     // so this lands in the place text
  Display->Click(11 + 18 + 1, 9);  // nor does a click on the field
  Keys("7");
  Key(kbAltW);   // an always-editable choice
  bool ok = EditDive(dive, EditorTestDefs(), Services());
  Display->Feeder = nullptr;
  EXPECT_FALSE(ok);  // the feeder ran out: cancelled
  ASSERT_FALSE(visited.empty());
  editor = BuildDiveEditor(dive, EditorTestDefs(), Services());
  for (int field : readOnly) {
    SCOPED_TRACE(field);
    TView* control = nullptr;
    for (int i = 0; i < editor->Count(); ++i) {
      TView* v = editor->At(i);
      if (v->Origin.X == EditorTestDef(field).ValueX && v->Origin.Y == EditorTestDef(field).Row) control = v;
    }
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->Options & ofSelectable);
  }
  // The views focused while tabbing lie at editable places only.
  EXPECT_EQ(visited.size(), 31u);
  for (TPoint at : visited)
    for (int field : readOnly)
      EXPECT_FALSE(at.X == EditorTestDef(field).ValueX && at.Y == EditorTestDef(field).Row) << field;

  // OK writes the read-only values back unchanged (the text typed went into the place).
  Key(kbAltM);
  Keys("9");
  Display->Click(11 + 18 + 1, 9);
  Keys("7");
  Key(kbEnter);
  ASSERT_TRUE(EditDive(dive, EditorTestDefs(), Services()));
  EXPECT_EQ(dive.Text1, "97");
  dive.Text1 = original->Text1;
  dive.DiveType = original->DiveType;  // the editable dive type drops the download's bits 0-1
  EXPECT_EQ(Bytes(dive), Bytes(*original));
}

TEST_F(DiveEditorTest, NumberEditableWhenMissingFollowsTheComputer) {
  TDive dive = DownloadedDive();
  dive.ModelFlags = 0x13;  // the computer gave a pressure value
  dive.PressureDrop = 4000;
  std::unique_ptr<TDialog> editor = BuildDiveEditor(dive, EditorTestDefs(), Services());
  EXPECT_FALSE(ControlOf<TNumberInput>(*editor, tfPressureDrop)->Options & ofSelectable);
  // A dive entered by hand edits everything.
  TDive byHand;
  editor = BuildDiveEditor(byHand, EditorTestDefs(), Services());
  for (int field : {tfDate, tfDepth, tfPressureDrop, tfAltitude})
    EXPECT_TRUE(editor->At(editor->IndexOf(ControlOf<TView>(*editor, field)))->Options & ofSelectable) << field;
}

TEST_F(DiveEditorTest, NitroxDialogFollowsTheModel) {
  struct {
    uint16_t ModelFlags;
    bool Profile;
    bool WithNitrox;
  } cases[] = {
      {0x0000, false, true},   // entered by hand
      {0x00F3, false, true},   // nitrox-capable model, no profile
      {0x00F3, true, false},   // nitrox-capable model with a profile
      {0x0013, false, false},  // another model
      {0x01F3, false, true},   // bit 8 does not matter
  };
  for (const auto& c : cases) {
    TDive dive;
    dive.ModelFlags = c.ModelFlags;
    if (c.Profile) dive.Profile = std::make_unique<TProfileBlock>(TProfileBlock{{1, 2, 3}});
    std::unique_ptr<TDialog> editor = BuildDiveEditor(dive, EditorTestDefs(), Services());
    EXPECT_EQ(ControlOf<TDiveTypeField>(*editor, tfDiveType)->WithNitrox, c.WithNitrox) << c.ModelFlags;
  }
}

TEST_F(DiveEditorTest, InvalidDateKeepsTheEditorOpenUntilCorrected) {
  TDive dive;
  dive.Date = DayNumber(12, 7, 2023);
  dive.DiveNumber = 3;
  Keys("31022023");  // 31 February: no date; Enter tries OK
  Key(kbEnter);
  int step = 0;
  bool warned = false, dateFocused = false;
  bool ok = Edit(dive, [&] {
    warned = Shows("Invalid date.");
    step = 1;
    Key(kbEnter);  // close the warning
    Display->Feeder = [&](THeadlessDisplay&) {
      if (step != 1) return;
      step = 2;
      TDialog* editor = Running();
      dateFocused = editor && editor->Current && dynamic_cast<TDateInput*>(editor->Current) &&
                    editor->Current->GetState(sfFocused);
      Keys("28");  // the cursor went back to the start of the field
      Key(kbEnter);
    };
  });
  EXPECT_TRUE(warned);
  EXPECT_TRUE(dateFocused);
  EXPECT_EQ(step, 2);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dive.Date, DayNumber(28, 2, 2023));
  // Refused and then cancelled, nothing is stored.
  Keys("00000000");
  Key(kbEnter);
  EXPECT_FALSE(Edit(dive, [&] { Key(kbEnter); }));
  EXPECT_EQ(dive.Date, DayNumber(28, 2, 2023));
}

TEST_F(DiveEditorTest, LengthsTakeADecimalAfterAPointOrAComma) {
  const struct {
    const char* Keys;
    int16_t Depth;
  } cases[] = {
      {"18.5", 1850},  // not 185 m
      {"18,5", 1850},
      {"18", 1800},
      {".8", 80},
      {"18.56", 1850},  // one decimal
      {"1234", 12300},  // three whole digits, as before
  };
  for (const auto& c : cases) {
    TDive dive;
    dive.Date = DayNumber(12, 7, 2023);
    Key(kbAltM);
    Keys(c.Keys);
    std::string shown;
    ASSERT_TRUE(Edit(dive, [&] {
      shown = Running() ? ControlOf<TNumberInput>(*Running(), tfDepth)->Data : "";
      Key(kbEnter);
    })) << c.Keys;
    EXPECT_EQ(dive.MaxDepth, c.Depth) << c.Keys;
    EXPECT_EQ(shown.find(','), std::string::npos) << shown;
  }
  // Only lengths do; in feet the decimal counts as well.
  std::unique_ptr<TDialog> editor = BuildDiveEditor(TDive(), EditorTestDefs(), Services());
  EXPECT_TRUE(ControlOf<TNumberInput>(*editor, tfDepth)->TakesDecimal());
  for (int field : {tfTank, tfWaterTemp, tfPressureDrop})
    EXPECT_FALSE(ControlOf<TNumberInput>(*editor, field)->TakesDecimal()) << field;
  editor.reset();
  Format.Units = usImperial;
  TDive dive;
  dive.Date = DayNumber(12, 7, 2023);
  Key(kbAltM);
  Keys("60.5");
  ASSERT_TRUE(Edit(dive, [&] { Key(kbEnter); }));
  EXPECT_EQ(dive.MaxDepth, 1833);  // nearest(60.5 x 100 / 3.3)
  // A shown value that nobody touched stays exact, with or without a decimal shown.
  Format.Units = usMetric;
  for (int16_t depth : {2549, 2551, 1234}) {
    dive.MaxDepth = depth;
    ASSERT_TRUE(Edit(dive, [&] { Key(kbEnter); }));
    EXPECT_EQ(dive.MaxDepth, depth);
  }
}

TEST_F(DiveEditorTest, ADepthPastTheComputersRangeIsKeptOnlyWhenTheUserSaysSo) {
  TDive dive;
  dive.Date = DayNumber(12, 7, 2023);
  dive.MaxDepth = 1850;
  // 185 m is asked about: No, the default, goes back to the field, typed over it is 18.5 m.
  Key(kbAltM);
  Keys("185");
  Key(kbEnter);
  bool asked = false;
  bool ok = Edit(dive, [&] {
    asked = Shows("185 m is past the range");
    Key(kbEnter);
    Keys("18.5");
    Key(kbEnter);
  });
  EXPECT_TRUE(asked);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dive.MaxDepth, 1850);
  // Yes keeps it.
  Key(kbAltM);
  Keys("185");
  Key(kbEnter);
  EXPECT_TRUE(Edit(dive, [&] { Key(kbAltY); }));
  EXPECT_EQ(dive.MaxDepth, 18500);
  // 400 m does not fit the field: told, and typed again.
  Key(kbAltM);
  Keys("400");
  Key(kbEnter);
  bool told = false;
  EXPECT_TRUE(Edit(dive, [&] {
    told = Shows("400 m does not fit.");
    Key(kbEnter);
    Keys("40");
    Key(kbEnter);
  }));
  EXPECT_TRUE(told);
  EXPECT_EQ(dive.MaxDepth, 4000);
  // A depth stored beyond the range asks nothing while it is not touched.
  dive.MaxDepth = 18500;
  EXPECT_TRUE(Edit(dive, [&] { Key(kbEnter); }));
  EXPECT_EQ(dive.MaxDepth, 18500);
}

TEST_F(DiveEditorTest, InvalidTimeIsRefusedInTheEditor) {
  TDive dive;
  dive.Date = DayNumber(12, 7, 2023);
  dive.StartTime = 600;
  Key(kbAltS);
  Keys("2460");
  Key(kbEnter);
  bool warned = false;
  bool ok = Edit(dive, [&] {
    warned = Shows("Invalid time.");
    Key(kbEnter);  // close the warning
    Keys("1230");  // typed again from the start of the field
    Key(kbEnter);
  });
  EXPECT_TRUE(warned);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dive.StartTime, 12 * 60 + 30);
}

}  // namespace
