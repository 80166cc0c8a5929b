/*
 * Holds the constant tables behind page set-up and graphics dump: the control sequences of each
 * printer type and the dot patterns that stand for the 16 screen colours. The PrinterType setting
 * selects a row, whose Kind then decides which colour map the dump uses.
 */
#include "print/printertypes.h"

namespace {
// A separate string, because in "\x1bE" the E would be read as another hex digit. It must stay
// above PrinterTypes, which is built from it at start-up in order of definition.
const std::string Esc = "\x1b";
}

const std::array<TPrinterType, 5> PrinterTypes = {{
    {"HP Laser", pkHpLaser, Esc + "E", Esc + "&a30R", Esc + "=",
     Esc + "*rbC" + Esc + "*t300R" + Esc + "*r0U" + Esc + "*r1A", Esc + "*rbC"},
    {"HP DeskJet Color", pkHpColor, Esc + "E", Esc + "&a30R", Esc + "=",
     Esc + "*rbC" + Esc + "*t300R" + Esc + "*r-3U" + Esc + "*r1A", Esc + "*rbC"},
    {"Epson FX", pkEpsonFx, Esc + "\x40" + Esc + "6", "\x0b", "", "", ""},
    {"Epson LQ", pkEpsonLq, Esc + "\x40" + Esc + "R0", "\x0b", "", "", ""},
    {"PDF", pkPdf, Esc + "E", Esc + "&a30R", Esc + "=", "", ""},
}};

const TPrinterType& PrinterTypeOf(uint16_t printerType) {
  // A stored 5 or more selects row 0, so the index stays inside the table.
  return PrinterTypes[printerType < PrinterTypes.size() ? printerType : 0];
}

const uint8_t FxMap[16] = {0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1};

// Colours 2 and 14 set just the upper pin, so they leave no dot where the dump has a single pin
// for a row.
const uint8_t LqMap[16] = {0b00, 0b00, 0b10, 0b01, 0b11, 0b11, 0b11, 0b00,
                           0b11, 0b11, 0b11, 0b11, 0b11, 0b01, 0b10, 0b11};

const uint8_t LaserMap[16][3] = {
    {0b000, 0b000, 0b000}, {0b000, 0b000, 0b000}, {0b010, 0b010, 0b010}, {0b101, 0b101, 0b101},
    {0b010, 0b101, 0b010}, {0b010, 0b001, 0b010}, {0b111, 0b010, 0b111}, {0b000, 0b010, 0b000},
    {0b111, 0b101, 0b111}, {0b101, 0b010, 0b101}, {0b010, 0b001, 0b010}, {0b010, 0b101, 0b010},
    {0b010, 0b101, 0b010}, {0b010, 0b000, 0b010}, {0b000, 0b000, 0b000}, {0b111, 0b111, 0b111},
};

// A colour whose planes carry different patterns spreads its inks over the 3 by 3 cell, as colour
// 8 does.
const uint8_t DeskJetMap[16][3][3] = {
    {{0b000, 0b000, 0b000}, {0b000, 0b000, 0b000}, {0b000, 0b000, 0b000}},
    {{0b000, 0b000, 0b000}, {0b000, 0b000, 0b000}, {0b000, 0b000, 0b000}},
    {{0b111, 0b111, 0b111}, {0b000, 0b000, 0b000}, {0b111, 0b111, 0b111}},
    {{0b111, 0b111, 0b111}, {0b000, 0b000, 0b000}, {0b000, 0b000, 0b000}},
    {{0b000, 0b000, 0b000}, {0b111, 0b111, 0b111}, {0b111, 0b111, 0b111}},
    {{0b000, 0b000, 0b000}, {0b111, 0b111, 0b111}, {0b000, 0b000, 0b000}},
    {{0b001, 0b000, 0b000}, {0b001, 0b010, 0b100}, {0b000, 0b000, 0b100}},
    {{0b001, 0b000, 0b000}, {0b000, 0b000, 0b100}, {0b000, 0b000, 0b100}},
    {{0b100, 0b100, 0b100}, {0b010, 0b101, 0b010}, {0b001, 0b001, 0b001}},
    {{0b001, 0b010, 0b100}, {0b001, 0b010, 0b100}, {0b000, 0b000, 0b000}},
    {{0b001, 0b010, 0b100}, {0b000, 0b000, 0b000}, {0b001, 0b010, 0b100}},
    {{0b001, 0b010, 0b100}, {0b000, 0b000, 0b000}, {0b000, 0b000, 0b000}},
    {{0b000, 0b000, 0b000}, {0b001, 0b010, 0b101}, {0b001, 0b010, 0b100}},
    {{0b000, 0b000, 0b000}, {0b001, 0b010, 0b100}, {0b000, 0b000, 0b000}},
    {{0b000, 0b000, 0b000}, {0b000, 0b000, 0b000}, {0b111, 0b111, 0b111}},
    {{0b111, 0b111, 0b111}, {0b111, 0b111, 0b111}, {0b111, 0b111, 0b111}},
};
