// PDF documents of the printer: pages of text in a monospaced font and pictures of pixels,
// written by the host's PDF library (platform/host/pdf_cairo.cpp). Positions are in points
// (1/72 inch) from the top-left corner of the page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A run of characters on one line: code page 437, one character every `TPdfDocument::Advance`
// points from X on, on the baseline Y.
struct TPdfText {
  double X = 0, Y = 0;
  std::string Text;
};

// A picture of Columns × Rows pixels (RGB, 3 bytes each, rows from the top), shown in the box
// X, Y, Width, Height without smoothing.
struct TPdfPicture {
  double X = 0, Y = 0, Width = 0, Height = 0;
  int Columns = 0, Rows = 0;
  std::vector<uint8_t> Rgb;
};

struct TPdfPage {
  double Width = 0, Height = 0;
  std::vector<TPdfText> Texts;
  std::vector<TPdfPicture> Pictures;
};

struct TPdfDocument {
  double FontSize = 12;  // points
  double Advance = 7.2;  // the width of a character cell
  std::string Title;
  std::string Created;   // "YYYY-MM-DD" or "YYYY-MM-DDThh:mm:ss"
  std::vector<TPdfPage> Pages;
};

// The document as PDF bytes; false with the reason (no font, the library failed).
bool RenderPdf(const TPdfDocument& document, std::string& pdf, std::string& error);
