/*
 * Settles a profile ring that holds more start markers than the counter says. CorrectMarkers
 * changes the image step by step and passes each change to an optional writer. MarkerCorrection
 * supplies one that repeats the changes in the computer.
 */
#include "link/markers.h"

#include "link/commands.h"
#include "link/serial.h"

namespace {

class TComputerWriter : public TMarkerWriter {
 public:
  explicit TComputerWriter(TLink& link) : Link(link) {}
  void ClearMarker(uint16_t position) override { WriteMemoryByte(Link, position, 0xFE); }
  void RaiseCounter(uint8_t counter) override {
    // qd writes the counter's working copy a nibble at a time.
    WriteMemoryByte(Link, ProfileCounterAddress, counter);
    // Low nibble first: counter 18 puts 2 in the first cell and 1 in the next.
    WritePagedNibbles(Link, ProfileCounterCells.Page, ProfileCounterCells.Cell, {static_cast<uint8_t>(counter % 16)});
    WritePagedNibbles(Link, ProfileCounterCells.Page, ProfileCounterCells.Cell + 1, {static_cast<uint8_t>(counter / 16)});
  }

 private:
  TLink& Link;
};

}  // namespace

uint16_t RingPointer(const TMemoryImage& image) {
  return RingPointerOf(image[RingPointerAddress], image[RingPointerAddress + 1]);
}

int FindSurplusMarker(const TMemoryImage& image) {
  size_t p = RingPointer(image);
  for (size_t i = 1; i < ProfileRingSize; ++i) {
    // With the pointer at 100 and markers at 900 and 918, i = 800 finds the pair and gives 918;
    // the partner of 1530 wraps to 12.
    if (image[(p + i) % ProfileRingSize] == 0xFF && image[(p + i + 18) % ProfileRingSize] == 0xFF)
      return static_cast<int>((p + i + 18) % ProfileRingSize);
  }
  for (size_t i = 0; i <= 46; ++i)
    if (image[(p + i) % ProfileRingSize] == 0xFF) return static_cast<int>((p + i) % ProfileRingSize);
  return -1;
}

uint8_t CorrectMarkers(TMemoryImage& image, uint8_t markerCount, TMarkerWriter* writer) {
  // Each pass lowers the count or raises the counter by one, so the loop ends; the counter stays
  // within the 8-bit count and cannot wrap.
  while (image[ProfileCounterAddress] < markerCount) {
    int position = FindSurplusMarker(image);
    if (position >= 0) {
      // Changed before the next search, which would otherwise find the same marker again.
      image[static_cast<size_t>(position)] = 0xFE;
      if (writer) writer->ClearMarker(static_cast<uint16_t>(position));
      --markerCount;
    } else {
      uint8_t counter = ++image[ProfileCounterAddress];
      if (writer) writer->RaiseCounter(counter);
    }
  }
  return markerCount;
}

void MarkerCorrection(TLink& link) {
  SetBaud(link, 4800);
  WakeUp(link);
  TComputerWriter computer(link);
  link.State.MarkerCount = CorrectMarkers(link.Image, link.State.MarkerCount, &computer);
  CloseCommands(link);
}
