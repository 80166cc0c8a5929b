#include "link/markers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the calls as text, so one comparison covers their kind, value, order and number.
class TRecordingWriter : public TMarkerWriter {
 public:
  void ClearMarker(uint16_t position) override { Calls.push_back("clear " + std::to_string(position)); }
  void RaiseCounter(uint8_t counter) override { Calls.push_back("counter " + std::to_string(counter)); }
  std::vector<std::string> Calls;
};

// A ring with the pointer at 100 and markers at the given offsets.
TMemoryImage Ring(std::initializer_list<int> markers, int counter) {
  TMemoryImage image;
  image.Kind = KindMemory;
  image[RingPointerAddress] = 100;
  image[RingPointerAddress + 1] = 0xF0;  // bits outside 1..3 are not part of the pointer
  image[ProfileCounterAddress] = static_cast<uint8_t>(counter);
  for (int m : markers) image[static_cast<size_t>(m)] = 0xFF;
  return image;
}

TEST(MarkerCorrection, RingPointerBits) {
  TMemoryImage image;
  image[RingPointerAddress] = 0x34;
  image[RingPointerAddress + 1] = 0x0B;  // bits 1..3 = 5
  EXPECT_EQ(RingPointer(image), 5 * 256 + 0x34);
  // The two bytes of a pointer give it back, up to 11 bits.
  for (uint16_t p : {0, 0x534, 1535, 2047}) EXPECT_EQ(RingPointerOf(RingPointerLow(p), RingPointerHigh(p)), p);
}

TEST(MarkerCorrection, TheLaterOfAPair18ApartBecomesFE) {
  TMemoryImage image = Ring({300, 600, 900, 918}, 3);
  TRecordingWriter writer;
  EXPECT_EQ(CorrectMarkers(image, image.CountMarkers(), &writer), 3);
  EXPECT_EQ(image[918], 0xFE);
  EXPECT_EQ(image[900], 0xFF);
  EXPECT_EQ(image[ProfileCounterAddress], 3);
  EXPECT_EQ(writer.Calls, std::vector<std::string>{"clear 918"});
}

TEST(MarkerCorrection, PairAcrossTheEndOfTheRing) {
  // 1530 + 18 = 1548, which wraps to 12 in a ring of 1536 bytes. The later marker of the pair is
  // thus the one with the lower address.
  TMemoryImage image = Ring({300, 600, 1530, 12}, 3);
  CorrectMarkers(image, image.CountMarkers(), nullptr);
  EXPECT_EQ(image[12], 0xFE);
  EXPECT_EQ(image[1530], 0xFF);
}

TEST(MarkerCorrection, AMarkerJustAfterThePointerIsSurplus) {
  // No pair: the first marker within 47 bytes from the pointer goes (the pointer itself counts).
  TMemoryImage image = Ring({130, 146, 600, 900}, 3);
  TRecordingWriter writer;
  CorrectMarkers(image, image.CountMarkers(), &writer);
  EXPECT_EQ(image[130], 0xFE);
  EXPECT_EQ(writer.Calls, std::vector<std::string>{"clear 130"});
}

TEST(MarkerCorrection, OtherwiseTheCounterRises) {
  TMemoryImage image = Ring({147, 400, 600, 900}, 3);  // 147 is the 48th byte from the pointer
  TRecordingWriter writer;
  EXPECT_EQ(CorrectMarkers(image, image.CountMarkers(), &writer), 4);
  EXPECT_EQ(image[ProfileCounterAddress], 4);
  EXPECT_EQ(image[147], 0xFF);
  EXPECT_EQ(writer.Calls, std::vector<std::string>{"counter 4"});
}

TEST(MarkerCorrection, NothingToDoWhenTheCounterIsRight) {
  // With 3 markers and a counter of 3 the loop is never entered.
  TMemoryImage image = Ring({300, 600, 900}, 3);
  TRecordingWriter writer;
  CorrectMarkers(image, image.CountMarkers(), &writer);
  EXPECT_TRUE(writer.Calls.empty());
}

}  // namespace
