/*
 * Builds the dialog for one dive from a list of field descriptors and runs it on a byte block made
 * from the dive. Each descriptor that stands for a field becomes a control, perhaps with a unit or
 * free-space view beside it, and a label linked to it. The block has no field names: a control
 * finds its data by its place in the insertion order, so the descriptors must follow the layout
 * that DiveToBlock writes and BlockToDive reads. The dive is changed only when the dialog ends
 * with OK.
 */
#include "logbook/ui/diveeditor.h"

#include "language/datefmt.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "logbook/diveblock.h"
#include "logbook/diveops.h"
#include "logbook/ui/choicefield.h"
#include "logbook/ui/divetypefield.h"
#include "logbook/ui/editinputs.h"
#include "logbook/ui/editviews.h"
#include "logbook/ui/helpcontexts.h"
#include "platform/rtl/boxchars.h"
#include "platform/tv/button.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "resources/lang/qd/texts.h"

namespace {
constexpr int EditorWidth = 69, EditorHeight = 23;

TRect At(int x, int y, int width) { return TRect(x, y, x + width, y + 1); }

// Kinds whose control a downloaded dive may make read-only.
bool MayBeReadOnly(uint8_t kind) {
  // The range test relies on the order of the kind values: a kind added between dkText and
  // dkChoice would become read-only on downloaded dives too.
  return (kind >= dkText && kind <= dkChoice) || kind == dkDiveType || kind == dkActivities;
}

bool WithNitrox(const TDive& dive) {
  // True when no flag is set, or when all four upper bits are set and the dive has no profile.
  // Flags of 0xF3 pass the mask test, 0x73 does not.
  return dive.ModelFlags == 0 || ((dive.ModelFlags & 0xF0) == 0xF0 && !dive.Profile);
}

std::string SeparatorLine(uint8_t kind) {
  if (kind == dkSingleSeparator) return BoxLine(DoubleSingleTeeRight, BoxHorizontal, DoubleSingleTeeLeft, EditorWidth);
  return BoxLine(DoubleTeeRight, DoubleHorizontal, DoubleTeeLeft, EditorWidth);
}

// One descriptor's controls, inserted in data order; the caption's label comes last. `at` is
// where its data lies in the dive's block.
void InsertField(TDialog& dialog, const TDiveDefRec& def, size_t at, const TDive& dive,
                 const TEditorServices& services) {
  const int x = def.ValueX, y = def.Row, w = def.Width;
  std::unique_ptr<TView> control;
  std::unique_ptr<TView> extra;  // unit label or free-space indicator
  switch (def.Kind) {
    case dkText:
    case dkMultiLineText:
      control = std::make_unique<TTextInput>(At(x, y, w + 2), def.Size - 1);
      // The indicator gets a plain pointer to the input. Moving the unique_ptr into the dialog
      // further down leaves the object itself in place, so the pointer stays valid.
      if (def.Kind == dkMultiLineText)
        extra = std::make_unique<TFreeSpaceIndicator>(At(60, 17, 5), static_cast<TInputLine*>(control.get()));
      break;
    case dkNumber:
    case dkSignedNumber:
    case dkNumberIfMissing: {
      // A length takes a decimal: two columns more for ".5".
      const int room = def.Conversion == cvLength ? 2 : 0;
      auto number = std::make_unique<TNumberInput>(At(x, y, w + 2 + room), w, def.Conversion, def.Kind == dkSignedNumber);
      // The maximum depth is told from other lengths only by its offset in the block, so this test
      // depends on `at` being right.
      if (at == MaxDepthAt && def.Conversion == cvLength) number->AskAbove = DeepestLoggedDepth;
      control = std::move(number);
      if (def.Conversion != cvNone)
        extra = std::make_unique<TDiveStaticText>(
            At(x + w + 1 + room, y, 4), UnitLabel(def.Conversion, services.Format ? services.Format->Units : usMetric));
      break;
    }
    case dkDate: control = std::make_unique<TDateInput>(At(x, y, w + 2)); break;
    case dkTime: control = std::make_unique<TTimeInput>(At(x, y, w + 2)); break;
    case dkChoice:
      // The field does not own its list, so whatever services.Lists returns must outlive the
      // dialog. Without that service the field starts with no list.
      control = std::make_unique<TChoiceField>(At(x, y, w), services.Lists ? services.Lists(def.ListNo) : nullptr);
      break;
    // The control starts one column further right and gives up one column, so its right edge stays
    // at x + w; max keeps a width of 0 from becoming -1.
    case dkFlags: control = std::make_unique<TFlagsField>(At(x + 1, y, std::max(0, w - 1))); break;
    case dkDiveType: control = std::make_unique<TDiveTypeField>(At(x, y, w), WithNitrox(dive), services.Dialogs); break;
    case dkActivities: control = std::make_unique<TActivitiesField>(At(x, y, w), services.Dialogs); break;
    case dkSingleSeparator:
    case dkDoubleSeparator:
      dialog.Insert(std::make_unique<TDiveStaticText>(At(0, y, EditorWidth), SeparatorLine(def.Kind)));
      return;
    // Unknown kinds and separators leave before the code below, which needs a control to
    // dereference.
    default:
      return;
  }
  // Measured fields of a downloaded dive can be seen, not changed; a number the computer did
  // not give stays editable.
  if (MayBeReadOnly(def.Kind) && def.AlwaysEditable == 0 && dive.IsDownloaded() &&
      !(def.Kind == dkNumberIfMissing && (dive.ModelFlags & ModelFlagNoPressure)))
    control->Options &= static_cast<uint16_t>(~ofSelectable);
  // Read before the move on the next line, which leaves `control` empty.
  bool selectable = (control->Options & ofSelectable) != 0;
  TView* linked = dialog.Insert(std::move(control));
  if (extra) dialog.Insert(std::move(extra));

  int width = static_cast<int>(def.Caption.size()) + (def.Kind == dkFlags ? 1 : 0);
  auto label =
      std::make_unique<TLabel>(At(def.LabelX, y, width), selectable ? def.Caption : WithoutTilde(def.Caption), linked);
  // The label of a read-only control must not lead to it: the caption loses its hotkey mark, and
  // without events or the pre- and post-process phases the label reacts to neither mouse nor keys.
  if (!selectable) {
    label->EventMask = 0;
    label->Options &= static_cast<uint16_t>(~(ofPreProcess | ofPostProcess));
  }
  dialog.Insert(std::move(label));
}
}  // namespace

std::unique_ptr<TDialog> BuildDiveEditor(const TDive& dive, const std::vector<const TDiveDefRec*>& defs,
                                         const TEditorServices& services) {
  std::string title =
      dive.DiveNumber == NoValue ? GetStr(StrNewDiveTitle) : GetStr(StrEditorTitle) + FormatDiveNumber(dive.DiveNumber);
  auto dialog = std::make_unique<TDialog>(TRect(11, 0, 11 + EditorWidth, EditorHeight), title);
  dialog->HelpCtx = hcDiveEditor;
  // Before each insertion DataSize is the sum over the views already in the dialog, which is the
  // offset of the next control's data: after controls of 2 and 4 bytes the next one lies at 6.
  // Inserting a view that holds data ahead of these would shift every offset.
  for (const TDiveDefRec* def : defs)
    if (def) InsertField(*dialog, *def, dialog->DataSize(), dive, services);
  // Comes after the loop, since only fields already in the dialog can be given the format.
  if (services.Format) SetFieldFormat(*dialog, *services.Format);
  dialog->Insert(std::make_unique<TButton>(TRect(50, 20, 61, 22), GetStr(StrCancel), cmCancel, bfNormal));
  dialog->Insert(std::make_unique<TButton>(TRect(36, 20, 46, 22), GetStr(StrOK), cmOK, bfDefault));
  // The focus goes to the first visible view, by index, that can be selected. Fields made
  // read-only in InsertField are passed over, so on a dive with nothing to edit it can land on a
  // button.
  for (int i = 0; i < dialog->Count(); ++i) {
    TView* v = dialog->At(i);
    if ((v->Options & ofSelectable) && v->GetState(sfVisible)) {
      dialog->SetCurrent(v);
      break;
    }
  }
  return dialog;
}

// False means either that there is no application to run the dialog or that it ended with anything
// but OK; the caller cannot tell the two apart.
bool EditDive(TDive& dive, const std::vector<const TDiveDefRec*>& defs, const TEditorServices& services) {
  if (!Application) return false;
  std::unique_ptr<TDialog> dialog = BuildDiveEditor(dive, defs, services);
  // The dialog works directly on this block. The resize below can only lengthen it: a dialog with
  // fewer fields than the dive has must still leave the full layout for BlockToDive.
  std::vector<uint8_t> block = DiveToBlock(dive);
  // Descriptors that claim more than the block reach zeros behind it, never other memory.
  block.resize(std::max(block.size(), dialog->DataSize()), 0);
  bool ok = Application->ExecuteDialog(dialog.get(), block.data()) == cmOK;
  // The block goes to exactly one of the two calls, so an early return added after DiveToBlock
  // would have to release it as well.
  if (ok) BlockToDive(block, dive);
  else ReleaseBlock(block);
  return ok;
}
