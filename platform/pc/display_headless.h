// The headless display: no terminal. Tests feed keys and mouse events and read back the screen
// as it was last presented, cell by cell or as UTF-8 text.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/pc/display.h"

class THeadlessDisplay : public TDisplay {
 public:
  std::string Name() const override { return "headless"; }
  bool Start(std::string&) override { return true; }
  void Stop() override {}
  void Present(const TTextScreen& screen) override;
  int TextColumns() const override { return Columns; }
  int Columns = ScreenWidth;  // as wide a terminal as a test wants
  bool NextEvent(TDisplayEvent& event) override;
  bool InputExhausted() const override;
  void Beep() override { ++Beeps; }
  // The clipboard is the Clipboard member.
  TClipboardCopy CopyToClipboard(const std::string& utf8) override {
    Clipboard = utf8;
    return TClipboardCopy::Copied;
  }
  std::string Clipboard;

  // Graphics: kept in memory; with NEREOLOG_SNAPSHOTS naming a folder, presented frames are
  // written there as PNG files (display_headless_snapshot.cpp).
  bool ShowsGraphics() const override { return true; }
  std::string GraphicsName() const override { return "headless"; }
  bool EnterGraphics(std::string&) override { return true; }
  void PresentGraphics(const TFramebuffer& screen) override;
  void LeaveGraphics() override;
  int GraphicsPresents = 0;

  // Input to deliver, in order.
  void PushKey(uint16_t keyCode, uint8_t shift = 0);
  // Each character of a code page 437 text as a typed key.
  void PushText(const std::string& text);
  void PushMouse(TDisplayEventKind kind, int x, int y, uint8_t buttons);
  // Press and release of the left button at a cell (twice for a double click).
  void Click(int x, int y);
  void DoubleClick(int x, int y);

  // Called when the fed input is used up; it may push more (for instance after looking at the
  // screen). When it pushes nothing the input is exhausted and modal views are cancelled.
  std::function<void(THeadlessDisplay&)> Feeder;

  // The screen as last presented.
  TTextScreen Shown;
  int Presents = 0;
  int Beeps = 0;
  TScreenCell Cell(int x, int y) const { return Shown.ReadCell(x, y); }
  std::string Row(int y) const { return Shown.RowText(y); }
  std::string Dump() const { return Shown.DumpText(); }
  // True when the text appears (as UTF-8) on some row of the presented screen.
  bool Shows(const std::string& utf8) const;

 private:
  std::deque<TDisplayEvent> Queue;
  bool Exhausted = false;
};

// Installs a fresh headless display as the program's display and returns it.
THeadlessDisplay& UseHeadlessDisplay();
