// The PDF printer: takes the bytes of an HP laser printout (the page set-up, text lines, form
// feeds) and the pictures of screen dumps, lays them out on pages as the laser printer would
// (6 lines and 10 characters per inch, its margins and cursor rows) and, when the printout
// ends, writes them as one PDF document to the output it was given.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/pc/lpt.h"
#include "platform/pc/pdf.h"

class TPdfPrinterChannel : public TPrinterChannel {
 public:
  TPdfPrinterChannel(std::unique_ptr<TPrinterChannel> output, bool a4);
  ~TPdfPrinterChannel() override;

  bool Write(const void* data, size_t size) override;
  // Writes the document and closes the output; false with the reason when either failed.
  bool Close() override;
  // Gives the document up unwritten (also when the channel goes without Close).
  void Abandon() override;
  // A picture at the print position (the cursor row, the left margin); the cursor moves below it.
  void Picture(TPdfPicture picture);

  static constexpr double PixelsPerInch = 100;  // a screen pixel prints as 3 × 3 dots at 300 dpi

 private:
  void Byte(uint8_t c);
  void Escape(char group, char terminator, int value, bool hasValue);
  void Glyph(uint8_t c);
  TPdfPage& Page();
  void EndPage();
  double X() const;
  double RowTop() const;

  std::unique_ptr<TPrinterChannel> Output;
  TPdfDocument Doc;
  std::optional<TPdfPage> Current;
  bool A4;
  int TopMargin = 5, LeftMargin = 5;  // lines, columns
  double Row = 0;                     // lines below the top margin
  int Column = 0;                     // characters right of the left margin
  bool InRun = false;                 // the next character continues the page's last text
  // The escape sequence being read.
  std::string Sequence;
  size_t SkipData = 0;     // raster data bytes to pass over
  size_t Transparent = 0;  // bytes of transparent print data to come
  bool Closed = false;
};
