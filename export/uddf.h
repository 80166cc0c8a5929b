// A logbook, whole or some of its dives, as UDDF 3.2.3 (the Universal Dive Data Format that
// other dive-log programs import): the owner's dive computer and tanks, one site per place and
// country, the buddies, one gas mix per breathing gas, and per dive its data, its profile as a
// waypoint every 20 seconds with the computer's marks and, from the replay of the computer's own
// decompression model, the no-stop time, the mandatory stop and the oxygen dose. Values in SI
// units (m, s, K, Pa, m³, fractions).
#pragma once

#include "export/exportdive.h"

constexpr const char* UddfNamespace = "http://www.streit.cc/uddf/3.2/";
constexpr const char* UddfVersion = "3.2.3";

// Writes the UDDF document to the sink. Dives whose values UDDF cannot hold as they are still
// give a valid document; the result's Losses say what each one lost.
TExportResult ExportUddf(const TLogbook& logbook, const TExportContext& context, const TExportSink& sink);
