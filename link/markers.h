// The marker correction of qd: when the profile ring holds more start markers (0xFF) than the
// profile counter says, surplus markers become 0xFE, or the counter is raised, in the image and
// in the computer.
#pragma once

#include <cstdint>

#include "link/link.h"
#include "link/memimage.h"

// The ring pointer of the image.
uint16_t RingPointer(const TMemoryImage& image);

// The surplus marker to clear: the second of the first pair of markers 18 apart after the ring
// pointer, else the first marker within 47 bytes from it; -1 when there is none.
int FindSurplusMarker(const TMemoryImage& image);

// Where the corrections go besides the image.
class TMarkerWriter {
 public:
  virtual ~TMarkerWriter() = default;
  virtual void ClearMarker(uint16_t position) = 0;
  virtual void RaiseCounter(uint8_t counter) = 0;
};

// Corrects the image until the counter reaches the marker count; returns the new marker count.
uint8_t CorrectMarkers(TMemoryImage& image, uint8_t markerCount, TMarkerWriter* writer);

// The correction after a download: the link's image and, by link commands at 4800 baud, the
// computer. Failures of the commands are not reported.
void MarkerCorrection(TLink& link);
