// What the dive editor's tests share: a descriptor list like the language file's (the dive's
// fields Date..ComputerFlags in block order, with three separators), choice lists, English
// strings, and a headless program in which dialogs run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "logbook/dive.h"
#include "logbook/divedef.h"
#include "logbook/ui/diveeditor.h"
#include "platform/tv/testing.h"
#include "platform/tv/window.h"

// Indices into EditorTestDefs().
enum TTestField {
  tfDate, tfStartTime, tfPlace, tfSite, tfSeparator1, tfAltitude, tfSurfaceInterval, tfChoice2, tfValue2,
  tfChoice3, tfTank, tfSeparator2, tfDepth, tfDiveTime, tfWaterTemp, tfPressureDrop, tfDiveType,
  tfActivities, tfSeparator3, tfBuddy, tfNotes, tfFlags,
};

const std::vector<const TDiveDefRec*>& EditorTestDefs();
const TDiveDefRec& EditorTestDef(int field);
// Choice lists 1..3 of the units of `format` when asked (list 1: 4 altitude classes).
TChoiceListSource EditorTestLists(const TFormatSettings& format);

class EditorTest : public TvTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The editor's services: these lists and formatting settings, no dialogs.
  TEditorServices Services() const;
  TFormatSettings Format;  // metric; date entry's defaults June 2024

  // The dialog that runs modally at the moment (inside a Feeder), or nullptr.
  static TDialog* Running();
  // The control of a descriptor in an editor dialog (the view at its value position).
  template <class T>
  static T* ControlOf(TDialog& dialog, int field) {
    const TDiveDefRec& def = EditorTestDef(field);
    int x = def.Kind == dkFlags ? def.ValueX + 1 : def.ValueX;
    for (int i = 0; i < dialog.Count(); ++i) {
      TView* v = dialog.At(i);
      if (v->Origin.X == x && v->Origin.Y == def.Row)
        if (auto* t = dynamic_cast<T*>(v)) return t;
    }
    return nullptr;
  }

  // Runs the editor on the dive with the keys already fed; Then runs when they are used up
  // (it may feed more).
  bool Edit(TDive& dive, std::function<void()> then = nullptr);
  // The characters (code page 437) of n screen cells from column x of row y.
  std::string ScreenText(int x, int y, int n);
  void Keys(const std::string& text) { Display->PushText(text); }
  void Key(uint16_t code) { Display->PushKey(code); }
};

// A dive as the download makes it: LogTime set, measured values present.
TDive DownloadedDive();
