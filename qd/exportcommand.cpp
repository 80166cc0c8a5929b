#include "qd/exportcommand.h"

#include <filesystem>

#include "export/csv.h"
#include "export/uddf.h"
#include "language/daynum.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/recordbytes.h"
#include "platform/rtl/safefile.h"
#include "platform/tv/commands.h"
#include "profile/shippedtables.h"
#include "profile/tablefile.h"
#include "resources/lang/qd/texts.h"

TExportChoice::TBytes TExportChoice::ToBytes() const {
  TBytes b{};
  PutWords(b.data(), Format, Options);
  return b;
}

TExportChoice TExportChoice::FromBytes(const uint8_t* b) {
  TExportChoice c;
  GetWords(b, c.Format, c.Options);
  return c;
}

TExportChoice FirstExportChoice(unsigned language) {
  TExportChoice choice;
  if (language != 0) choice.Options |= ExportDecimalComma;
  return choice;
}

namespace {

// The export would write over the open logbook: its file, also through a link, or its name while
// it has no file yet.
bool IsOpenLogbook(const std::string& name, const std::string& logbookFile) {
  if (logbookFile.empty()) return false;
  if (SameFile(name, logbookFile)) return true;
  if (FileExists(logbookFile)) return false;
  std::error_code error;
  return std::filesystem::weakly_canonical(HostPath(name), error) ==
         std::filesystem::weakly_canonical(HostPath(logbookFile), error);
}

// The file's name, asked until it is new or may be replaced; "" when the user gave up.
std::string ChooseTarget(TExportUi& ui, const char* extension, const std::string& logbookFile) {
  for (;;) {
    // The logbook's name with the format's extension is offered ("DIVES.UDDF").
    std::string name = ui.ChooseFile(StrExportFileTitle, StrOK, std::string("*.") + extension,
                                     WithExtension(NameAndExtension(logbookFile), extension));
    if (name.empty()) return "";
    if (NameAndExtension(name).find('.') == std::string::npos) name += std::string(".") + extension;
    if (IsOpenLogbook(name, logbookFile)) {
      ui.ShowError("\x03" + NameAndExtension(name) + GetStr(StrExportOverLogbook));
      continue;
    }
    if (!FileExists(name)) return name;
    uint16_t answer = ui.AskYesNoCancel("\x03" + NameAndExtension(name) + GetStr(StrAlreadyExists));
    if (answer == cmYes) return name;
    if (answer == cmCancel) return "";
  }
}

}  // namespace

void ExportDives(const TLogbook& logbook, const std::string& logbookFile, const TFormatSettings& formatting,
                 TExportUi& ui) {
  TExportChoice choice;
  if (!ui.ChooseExport(choice) || choice.Format > efCsvSamples) return;
  const uint16_t format = choice.Format;
  const std::string name = ChooseTarget(ui, format == efUddf ? "UDDF" : "CSV", logbookFile);
  if (name.empty()) return;

  TExportContext context;
  context.Samples = format == efCsvSamples;
  context.Imperial = formatting.Imperial();
  context.DecimalComma = (choice.Options & ExportDecimalComma) != 0;
  for (int list = clAltitude; list <= clCurrent; ++list)
    if (const TChoiceList* items = ui.ChoiceList(list)) context.ChoiceNames[list] = items->Items;
  context.Date = Today();
  context.Time = SecondsNow();
  // The model's values belong in UDDF and in the samples; they need the table files.
  context.Model = format != efCsvDives && MissingTableFiles("").empty();
  const bool modelLeftOut = format != efCsvDives && !context.Model;

  TExportResult result;
  TResult<> saved = SaveFileSafely(name, 1 << 16, [&](TStream& out) {
    TExportSink sink = [&](const char* data, size_t size) {
      out.Write(data, size);
      return out.Ok();
    };
    result = format == efUddf ? ExportUddf(logbook, context, sink) : ExportCsv(logbook, context, sink);
    if (!result.Error.empty() && out.Ok()) out.Error(stWriteError, result.Error);
  }, TNamedBy::User);
  if (!result.Error.empty() || !saved) {
    // The save's reason is the output's own (a full disk) where the export only knows that a
    // write failed.
    const std::string& reason = !saved ? saved.Error() : result.Error;
    ui.ShowError("\x03" + NameAndExtension(name) + GetStr(StrExportFailed) + "\r\x03" + reason);
    return;
  }
  std::string text = "\x03" + std::to_string(result.Dives) + GetStr(StrExportDone) + NameAndExtension(name);
  if (!result.Losses.empty()) text += "\r\x03" + std::to_string(result.Losses.size()) + GetStr(StrExportChanged);
  if (modelLeftOut) text += "\r" + GetStr(StrExportNoTables);
  // On other tables than the shipped ones the model's values are not the computer's.
  if (context.Model && !ChangedTableFiles(context.TableDirectory).empty()) text += "\r" + GetStr(StrTablesChanged);
  ui.ShowInformation(text);
}
