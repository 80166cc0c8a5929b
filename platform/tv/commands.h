// Command numbers of the framework. Commands 0..65535; any of them can be disabled, and a
// disabled command is neither sent by menus, status line and buttons nor accepted by them.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

enum : uint16_t {
  cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5, cmResize = 6,
  cmNext = 7, cmPrev = 8, cmHelp = 9,
  cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13, cmDefault = 14,
  // The text of the view in front to the clipboard.
  cmCopy = 21,
  // Standard file dialog.
  cmFileOpen = 800, cmFileReplace = 801, cmFileClear = 802, cmFileInit = 803,
  // Broadcasts between views.
  cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
  cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55, cmListItemSelected = 56,
  cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62,
  // A key of the menu bar or the status line whose command is disabled: InfoInt holds that
  // command, so that the program can tell why nothing else happens.
  cmCommandRefused = 63,
  cmFileFocused = 840, cmFileDoubleClicked = 841,
};

class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) Bits.set(c);
  }
  bool Has(uint16_t c) const { return Bits.test(c); }
  void Enable(uint16_t c) { Bits.set(c); }
  void Disable(uint16_t c) { Bits.reset(c); }
  void Enable(const TCommandSet& s) { Bits |= s.Bits; }
  void Disable(const TCommandSet& s) { Bits &= ~s.Bits; }
  bool Empty() const { return Bits.none(); }
  bool operator==(const TCommandSet&) const = default;
  TCommandSet operator&(const TCommandSet& o) const { TCommandSet r; r.Bits = Bits & o.Bits; return r; }
  void All() { Bits.set(); }

 private:
  std::bitset<65536> Bits;
};

// The commands enabled in the program; all are enabled at start except the window commands,
// which windows enable when they are selected.
bool CommandEnabled(uint16_t command);
void EnableCommand(uint16_t command);
void DisableCommand(uint16_t command);
void EnableCommands(const TCommandSet& commands);
void DisableCommands(const TCommandSet& commands);
// Set when the enabled set changed; the program broadcasts cmCommandSetChanged and clears it.
bool& CommandSetChanged();
