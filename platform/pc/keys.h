// Keyboard codes of the PC: a key event is scan code x 256 + character code. Keys without a
// character (arrows, F-keys, Alt+letters) have character 0. Typed characters are code page 437.
#pragma once

#include <cstdint>

enum : uint16_t {
  kbNoKey = 0x0000,
  kbEsc = 0x011B, kbBack = 0x0E08, kbTab = 0x0F09, kbShiftTab = 0x0F00, kbEnter = 0x1C0D,
  kbCtrlEnter = 0x1C0A, kbCtrlBack = 0x0E7F, kbSpace = 0x3920,
  kbUp = 0x4800, kbDown = 0x5000, kbLeft = 0x4B00, kbRight = 0x4D00,
  kbHome = 0x4700, kbEnd = 0x4F00, kbPgUp = 0x4900, kbPgDn = 0x5100,
  kbIns = 0x5200, kbDel = 0x5300,
  kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlHome = 0x7700, kbCtrlEnd = 0x7500,
  kbCtrlPgUp = 0x8400, kbCtrlPgDn = 0x7600, kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100,
  kbCtrlIns = 0x9200, kbCtrlDel = 0x9300, kbShiftIns = 0x0500, kbShiftDel = 0x0700,
  kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
  kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
  kbF11 = 0x8500, kbF12 = 0x8600,
  kbShiftF1 = 0x5400, kbCtrlF1 = 0x5E00, kbAltF1 = 0x6800,  // + (n - 1) * 0x100 for F1..F10
  kbAltF3 = 0x6A00,
  kbAltA = 0x1E00, kbAltB = 0x3000, kbAltC = 0x2E00, kbAltD = 0x2000, kbAltE = 0x1200,
  kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300, kbAltI = 0x1700, kbAltJ = 0x2400,
  kbAltK = 0x2500, kbAltL = 0x2600, kbAltM = 0x3200, kbAltN = 0x3100, kbAltO = 0x1800,
  kbAltP = 0x1900, kbAltQ = 0x1000, kbAltR = 0x1300, kbAltS = 0x1F00, kbAltT = 0x1400,
  kbAltU = 0x1600, kbAltV = 0x2F00, kbAltW = 0x1100, kbAltX = 0x2D00, kbAltY = 0x1500,
  kbAltZ = 0x2C00,
  kbAlt1 = 0x7800, kbAlt0 = 0x8100,  // Alt+1 .. Alt+9 are 0x7800 .. 0x8000
  kbAltSpace = 0x0200, kbAltMinus = 0x8200, kbAltEqual = 0x8300,
};

// Shift states (the BIOS keyboard flags).
enum : uint8_t {
  kbRightShift = 0x01, kbLeftShift = 0x02, kbShift = 0x03, kbCtrlShift = 0x04, kbAltShift = 0x08,
};

// The scan code of a letter or digit key of the US layout (0 for other characters).
uint8_t ScanCodeOf(char c);
// The key code of a typed code page 437 character (with its scan code where the key has one).
uint16_t KeyOfChar(uint8_t c);
// The key code of Alt with a letter or digit, or 0.
uint16_t AltKeyOf(char c);
// The letter or digit (upper case) of an Alt key code, or 0.
char AltCharOf(uint16_t keyCode);
// Ctrl+letter (1..26) with the letter's scan code.
uint16_t CtrlKeyOf(char letter);
