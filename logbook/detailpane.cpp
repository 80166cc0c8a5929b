/*
 * Turns the field descriptors and a dive into positioned strings for the window to draw in order.
 * A first pass over the descriptors gives the frame, separators and captions; with a dive, a
 * second pass walks through the block made by DiveToBlock, takes each field's bytes in descriptor
 * order and has FormatValue or WrapText turn them into text. The descriptors must therefore stand
 * in the order of the block's fields. The block's strings live in a shared table, so the block is
 * released before the result is returned.
 */
#include "logbook/detailpane.h"

#include "language/datefmt.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "logbook/diveblock.h"
#include "logbook/diveops.h"
#include "platform/rtl/boxchars.h"
#include "resources/lang/qd/texts.h"

namespace {

constexpr int PaneOffset = 12;  // descriptor columns count from here
constexpr int MaxTextLines = 6;

// Lengthens only; a text longer than the width stays whole.
std::string PadTo(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string Cut(const std::string& s, size_t width) { return s.substr(0, width); }

// 69 characters from column 11 end at column 79, the last of an 80-column window.
std::string SeparatorLine(uint8_t kind) {
  if (kind == dkSingleSeparator) return BoxLine(DoubleSingleTeeRight, BoxHorizontal, DoubleSingleTeeLeft, 69);
  return BoxLine(DoubleTeeRight, DoubleHorizontal, DoubleTeeLeft, 69);
}

std::string FormatValue(const TFormatSettings& format, const TDiveDefRec& def, const uint8_t* field,
                        const TChoiceListLookup& lists) {
  switch (def.Kind) {
    case dkText: return Cut(GetRecordString(field), def.Width);
    case dkNumber:
    case dkSignedNumber:
    case dkNumberIfMissing:
      return FormatPaneNumber(format, static_cast<int16_t>(GetU16(field)), def.Conversion, def.Width);
    case dkDate: return FormatDate(format, GetStr(StrLongDateFormat), static_cast<int32_t>(GetU32(field)));
    case dkTime: {
      uint16_t minutes = GetU16(field);
      // The stored time is in minutes and FormatTime takes seconds: 605 gives 36300, shown as
      // 10:05. The cast compares NoValue as the same 16-bit pattern that the block holds.
      return minutes == static_cast<uint16_t>(NoValue) ? "" : FormatTime(format, "hh:mm", minutes * 60);
    }
    case dkChoice: {
      const TChoiceList* list = lists ? lists(def.ListNo) : nullptr;
      return list ? list->At(field[0]) : "";
    }
    case dkFlags: return ComputerFlagsText(GetU16(field));
    case dkDiveType: return Cut(DiveTypeText(GetU16(field)), def.Width);
    case dkActivities: return Cut(ActivitiesText(GetU16(field), GetRecordString(field + 2)), def.Width);
    default: return "";
  }
}

}  // namespace

// Each full line ends after the last blank within the width, or is cut at the width if there is
// none: "A long note that wraps" at 12 gives "A long note " and "that wraps". Text beyond the
// sixth line is dropped, and width 0 gives no lines.
std::vector<std::string> WrapText(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (!rest.empty() && lines.size() < MaxTextLines && width > 0) {
    if (rest.size() <= width) {
      lines.push_back(rest);
      break;
    }
    size_t blank = rest.substr(0, width).rfind(' ');
    if (blank == std::string::npos) {
      lines.push_back(rest.substr(0, width));
      rest.erase(0, width);
    } else {
      lines.push_back(rest.substr(0, blank + 1));  // the blank stays with its line
      rest.erase(0, blank + 1);
    }
  }
  return lines;
}

std::vector<TPaneText> DetailPaneTexts(const TFormatSettings& format, const std::vector<const TDiveDefRec*>& defs,
                                       bool captionsShown, const TDive* dive, const TChoiceListLookup& lists,
                                       int width, int height) {
  std::vector<TPaneText> out;
  // The vertical double line between the list and the pane.
  out.push_back({11, 0, std::string(1, DoubleTeeDown), pcFrameLine});
  for (int row = 1; row <= height - 2; ++row) out.push_back({11, row, std::string(1, DoubleVertical), pcFrameLine});
  out.push_back({11, height - 1, std::string(1, DoubleTeeUp), pcFrameLine});
  for (const TDiveDefRec* def : defs) {
    if (def->IsSeparator()) {
      out.push_back({11, def->Row, SeparatorLine(def->Kind), pcFrameLine});
    } else if (captionsShown) {
      out.push_back({def->LabelX + PaneOffset, def->Row, WithoutTilde(def->Caption), pcCaption});
    } else {
      // Blanks from column 13 over width - 14 cells end just before the right border: in an
      // 80-column window 66 cells reach column 78.
      out.push_back({13, def->Row, std::string(static_cast<size_t>(std::max(0, width - 14)), ' '), pcValue});
    }
  }
  if (dive == nullptr) return out;

  std::vector<uint8_t> block = DiveToBlock(*dive);
  size_t offset = 0;
  for (const TDiveDefRec* def : defs) {
    const uint8_t* field = offset < block.size() ? block.data() + offset : nullptr;
    // The offset moves on before any skip, so a descriptor that shows nothing still takes up its
    // bytes and later fields stay aligned.
    offset += static_cast<size_t>(def->BlockSize());
    if (def->IsSeparator() || field == nullptr || offset > block.size()) continue;
    int column = def->ValueX + PaneOffset;
    if (def->Kind == dkMultiLineText) {
      std::vector<std::string> lines = WrapText(GetRecordString(field), def->Width);
      // All six rows are written, so a shorter text leaves nothing of the previous dive's behind.
      for (int i = 0; i < MaxTextLines; ++i) {
        if (i < static_cast<int>(lines.size())) {
          const std::string& line = lines[static_cast<size_t>(i)];
          out.push_back({column, def->Row + i, line + std::string(def->Width + 1 - line.size(), ' '), pcValue});
        } else {
          out.push_back({column - 1, def->Row + i, std::string(def->Width + 1u, ' '), pcValue});
        }
      }
      continue;
    }
    out.push_back({column, def->Row, PadTo(FormatValue(format, *def, field, lists), def->Width), pcValue});
  }
  ReleaseBlock(block);
  return out;
}

std::string DiveListItemText(const TDive& dive) {
  std::string text = FormatDiveNumber(dive.DiveNumber);
  // An empty profile block counts too; just the pointer is tested.
  if (dive.Profile) text += '\x04';
  return text;
}
