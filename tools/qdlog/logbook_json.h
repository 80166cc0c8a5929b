// A logbook as JSON: every field of every dive under its own name, strings as UTF-8,
// so that a logbook can be read, kept as text and restored byte for byte.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "logbook/logbook.h"

using TJson = nlohmann::ordered_json;

TJson LogbookToJson(const TLogbook& logbook);
// The logbook described by the JSON, or nullptr with the reason (naming the dive and field).
std::unique_ptr<TLogbook> LogbookFromJson(const TJson& json, std::string& error);
