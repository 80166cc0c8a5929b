// The memory dump of qd (/D): the computer's whole memory as a kind-0xAA image holds it, in a
// file named by the computer's clock and the last byte of the serial number, e.g. 0012A3F4.7.
#pragma once

#include <string>

#include "link/memimage.h"
#include "platform/rtl/result.h"

constexpr size_t DumpFileSize = ComputerMemorySize;

std::string DumpFileName(const TMemoryImage& image);
// Writes the dump under its DumpFileName in the current directory, replacing a file of that name
// (safely: a failed write leaves the old one). The checksum word is that of the bytes written,
// which differ from the bytes received where the download corrected the profile markers.
TResult<> WriteDumpFile(const TMemoryImage& image);
// Reads a dump file as a kind-0xAA image; a failure says why (missing, wrong size).
TResult<TMemoryImage> ReadDumpFile(const std::string& path);
