// A logbook, whole or some of its dives, as CSV for spreadsheets (RFC 4180: comma-separated,
// fields with commas, quotes or line breaks quoted, CRLF line ends; UTF-8). The header row names
// each column with its unit as the units setting gives it (max_depth_m or max_depth_ft). One row
// per dive, or with Samples one row per profile sample; with Model the replay of the computer's
// decompression model adds its values. With DecimalComma the form that spreadsheets in German,
// French, Italian or Spanish read: semicolons, decimal commas, a UTF-8 byte order mark.
#pragma once

#include "export/exportdive.h"

TExportResult ExportCsv(const TLogbook& logbook, const TExportContext& context, const TExportSink& sink);

// One CSV field: quoted when it holds the separator, a quote or a line break (quotes doubled).
std::string CsvField(const std::string& text, char separator = ',');
