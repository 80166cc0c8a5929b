// The dive's data block: its fields from Date to ComputerFlags as one run of bytes, the form in
// which the detail pane and the dive editor reach them through the field descriptors.
//
// Layout (little-endian, no padding, 49 bytes): Date 4, StartTime 2, Text1 4, Text2 4,
// AltitudeClass 1, SurfaceInterval 2, Choice2 1, Value2 2, Choice3 1, TankVolume 2, MaxDepth 2,
// DiveTime 2, WaterTemp 2, PressureDrop 2, DiveType 2, Activities 2 + ActivityText 4, Text3 4,
// Text4 4, ComputerFlags 2. A string field holds a 4-byte string reference (0 = nil), so that
// dialogs can exchange records with strings as plain bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logbook/dive.h"
#include "platform/rtl/recordbytes.h"

constexpr size_t DiveBlockSize = 49;
// Where MaxDepth lies in the block.
constexpr size_t MaxDepthAt = 23;

// String references: small numbers that stand for strings inside records. A reference lives
// until it is released; 0 is the nil string.
uint32_t NewStringRef(const std::string& s);
const std::string& StringOfRef(uint32_t ref);
void ReleaseStringRef(uint32_t ref);

// The string a record field holds, and the field set to a new reference.
std::string GetRecordString(const uint8_t* field);
// Releases the field's old reference and stores one for s (0 for an empty string).
void SetRecordString(uint8_t* field, const std::string& s);

std::vector<uint8_t> DiveToBlock(const TDive& dive);
// Takes the block's values into the dive and releases the block's string references.
void BlockToDive(std::vector<uint8_t>& block, TDive& dive);
// Releases the references of a block that is thrown away.
void ReleaseBlock(std::vector<uint8_t>& block);

