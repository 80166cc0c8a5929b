// The memory dump of qd (/D): the computer's whole memory as a kind-0xAA image holds it, in a
// file named by the computer's clock and the last byte of the serial number, e.g. 0012A3F4.7.
#pragma once

#include <string>

#include "link/memimage.h"

constexpr size_t DumpFileSize = ComputerMemorySize;

std::string DumpFileName(const TMemoryImage& image);
// Writes the dump in the current directory, replacing a file of that name (safely: a failed
// write leaves the old one). The checksum word is that of the bytes written, which differ from
// the bytes received where the download corrected the profile markers. "" or the reason.
std::string WriteDumpFile(const TMemoryImage& image, std::string& name);
// Reads a dump file into a kind-0xAA image. "" or the reason (missing, wrong size).
std::string ReadDumpFile(const std::string& path, TMemoryImage& image);
