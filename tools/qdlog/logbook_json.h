// A logbook as JSON: every field of every dive under its own name, strings as UTF-8,
// so that a logbook can be read, kept as text and restored byte for byte.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "logbook/logbook.h"

using TJson = nlohmann::ordered_json;

// Writes the logbook as one JSON object indented by 2 (Dives last), a dive at a time.
void WriteLogbookJson(std::ostream& out, const TLogbook& logbook);
// The logbook that a JSON text describes, read a dive at a time, or nullptr with the reason
// (naming the dive and field).
std::unique_ptr<TLogbook> ReadLogbookJson(std::istream& in, std::string& error);
