// How long the PDF printer takes: a logbook list of 40 dives (two page halves, through the
// printer as qd prints it) and one screen dump, each made into a complete PDF document.
#include <benchmark/benchmark.h>

#include "graphics/screen.h"
#include "language/daynum.h"
#include "language/langstrings.h"
#include "platform/pc/framebuffer.h"
#include "print/logprint.h"
#include "print/pdfprinter.h"
#include "print/screendump.h"

namespace {

// Collects the document's bytes.
class TMemoryChannel : public TPrinterChannel {
 public:
  // Only adds up sizes and keeps no data. The counter belongs to the caller, so it must outlive
  // the channel, and it runs on from one document to the next.
  explicit TMemoryChannel(size_t& size) : Size(size) {}
  bool Write(const void*, size_t size) override {
    Size += size;
    return true;
  }
  bool Close() override { return true; }
  size_t& Size;
};

class TSilentUi : public TPrinterUi {
 public:
  void Message(const std::string&, TPrinterMessage) override {}
  bool EscPressed() override { return false; }
};

void PdfOfAFortyDiveList(benchmark::State& state) {
  SetLanguageStrings({{110, std::string(69, '-')}, {197, "dd/mm/yyyy"}, {199, "dd/mm/yy"}});
  TLogbook logbook;
  for (int i = 0; i < 40; ++i) {
    auto dive = std::make_unique<TDive>();
    dive->Date = DayNumber(1, 5, 1996) + i;
    dive->StartTime = 9 * 60;
    dive->MaxDepth = 2500;
    dive->DiveTime = 45;
    dive->Text1 = "Blue Hole";
    dive->DiveNumber = static_cast<int16_t>(i + 1);
    logbook.Insert(std::move(dive));
  }
  TSilentUi ui;
  TPrinter printer(ui);
  TPrinterSettings settings;
  settings.PrinterType = 4;
  printer.OutputPath = "/dev/null";
  for (auto _ : state) {
    printer.FormFeed(settings);  // each list starts on a fresh sheet; the PDF printer ejects nothing
    if (!printer.PrinterReady(settings) ||
        !PrintListRange(printer, TFormatSettings(), logbook, settings, "REEF.LOG", 0, 39))
      state.SkipWithError(printer.LastError().c_str());
  }
}
BENCHMARK(PdfOfAFortyDiveList)->Unit(benchmark::kMillisecond);

void PdfOfAScreenDump(benchmark::State& state) {
  Framebuffer().SetHooks({});
  TGraphics graphics(Framebuffer());
  GraphicsInit(graphics, false);
  // Slanting stripes in all 16 colours: at y = 0, x = 7 gives 49 / 50 = 0 and x = 8 gives 56 / 50
  // = 1.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) Framebuffer().SetPixel(x, y, static_cast<uint8_t>((x * 7 + y * 3) / 50 % 16));
  size_t size = 0;
  for (auto _ : state) {
    TPdfPrinterChannel pdf(std::make_unique<TMemoryChannel>(size), true);
    pdf.Picture(ScreenPicture(Framebuffer(), 455));
    // Close does the rendering and the writing, so it has to stay inside the timed loop.
    if (!pdf.Close()) state.SkipWithError(pdf.Error.c_str());
  }
  // The sum runs over all passes, so the division gives the size of one document.
  state.counters["bytes"] = static_cast<double>(size) / static_cast<double>(state.iterations());
  graphics.CloseGraph();
}
BENCHMARK(PdfOfAScreenDump)->Unit(benchmark::kMillisecond);

}  // namespace
