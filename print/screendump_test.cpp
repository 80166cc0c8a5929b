/*
 * Checks the byte stream a screen dump sends to each of the four raster printer types, and the
 * state it leaves when the printer is missing or the user cancels. Each test calls Start, sets
 * pixels where it needs them, and runs PrintScreen. The raster tests read the LPT1 file back
 * through Raster, so their offsets count from the first byte after the set-up.
 */
#include "print/screendump.h"

#include "graphics/screen.h"
#include "platform/pc/framebuffer.h"
#include "print/testing.h"

namespace {

class ScreenDumpTest : public PrintTest {
 protected:
  TGraphics Graphics{Framebuffer()};
  // Has to come before pixels are set: the panel takes the last 24 rows of the mode just chosen,
  // 326..349 of 350 or 456..479 of 480.
  void Start(bool ega) {
    Framebuffer().SetHooks({});
    GraphicsInit(Graphics, ega);
    Framebuffer().Clear(0);
    Panel.Init(Graphics, 0, Graphics.GetMaxY() - 23, Graphics.GetMaxX(), Graphics.GetMaxY());
  }
  void TearDown() override {
    Graphics.CloseGraph();
    PrintTest::TearDown();
  }
  // The dump after the readiness probe and the page set-up.
  std::string Raster(const TPrinterSettings& s) {
    // Without a start sequence the raster begins after the ESC l command, and the 3 skips ESC, the
    // letter and its parameter byte.
    std::string out = Printed();
    std::string start = PrinterTypes[s.PrinterType].GraphicsStartSeq;
    size_t at = start.empty() ? out.find(Esc("l")) + 3 : out.find(start) + start.size();
    return out.substr(at);
  }
  TPanel Panel;
};

std::string Row(const std::string& head, std::initializer_list<uint8_t> first) {
  std::string bytes(240, '\0');
  size_t i = 0;
  for (uint8_t b : first) bytes[i++] = static_cast<char>(b);
  return head + bytes;
}

TEST_F(ScreenDumpTest, HpLaserPrintsThreeByThreeDotsPerPixel) {
  Start(true);  // 640 x 350: screen rows 0..325
  Framebuffer().SetPixel(0, 0, 15);
  Framebuffer().SetPixel(1, 0, 14);  // no dots, as colour 0
  Framebuffer().SetPixel(2, 0, 4);   // 010 101 010
  TPrinterSettings s;
  PrintScreen(Graphics, Printer, Panel, s);
  std::string raster = Raster(s);
  // Pixel 2 owns dots 6 to 8 and so straddles two bytes: its middle row 101 leaves 10 at the end
  // of the first (0x02) and 1 at the top of the second (0x80).
  EXPECT_EQ(raster.substr(0, 3 * 247), Row(Esc("*b240W"), {0xE0 | 0x01, 0x00}) +
                                           Row(Esc("*b240W"), {0xE0 | 0x02, 0x80}) +
                                           Row(Esc("*b240W"), {0xE0 | 0x01, 0x00}));
  EXPECT_EQ(CountOf(raster, Esc("*b240W")), 3u * 326u);
  EXPECT_EQ(raster.size(), 3u * 326u * 247u + PrinterTypes[0].GraphicsEndSeq.size());
  EXPECT_FALSE(Printer.FreshSheet());  // the upper half is used; no page eject yet
  EXPECT_EQ(raster.find('\f'), std::string::npos);
}

TEST_F(ScreenDumpTest, HpColorPrintsThreePlanesPerPrinterRow) {
  Start(false);  // 640 x 480: screen rows 0..455
  Framebuffer().SetPixel(0, 0, 2);   // cyan and yellow
  Framebuffer().SetPixel(1, 0, 15);  // all three planes
  TPrinterSettings s;
  s.PrinterType = 1;
  Printer.NextHalfPage();  // the upper half is used
  PrintScreen(Graphics, Printer, Panel, s);
  std::string raster = Raster(s);
  // 0xFC holds the dots of pixels 0 and 1, 0x1C those of pixel 1 alone, as colour 2 has no dots in
  // the middle plane. V ends the first two planes, W the last.
  std::string row = Row(Esc("*b0m240V"), {0xFC}) + Row(Esc("*b0m240V"), {0x1C}) + Row(Esc("*b0m240W"), {0xFC});
  EXPECT_EQ(raster.substr(0, row.size()), row + "");
  EXPECT_EQ(raster.substr(row.size(), row.size()), row);
  EXPECT_EQ(CountOf(raster, Esc("*b0m240W")), 3u * 456u);
  EXPECT_EQ(raster.substr(raster.size() - 6), Esc("*rbC") + "\f");
  EXPECT_TRUE(Printer.FreshSheet());
  EXPECT_EQ(Printed().find(PrinterTypes[1].SecondHalfSeq), Printed().find(Esc("&a0R")) + 5);
}

TEST_F(ScreenDumpTest, EpsonFxPrintsBandsOfTwelveRowsInThreePasses) {
  Start(true);
  Framebuffer().SetPixel(0, 0, 2);  // pass 0, top pin pair
  Framebuffer().SetPixel(0, 4, 3);  // row 3q + p with q = 1, p = 1
  Framebuffer().SetPixel(1, 0, 7);  // prints white on the FX
  TPrinterSettings s;
  s.PrinterType = 2;
  PrintScreen(Graphics, Printer, Panel, s);
  std::string raster = Raster(s);
  // ESC L with its column count (0x80 0x02, low byte first, is 640), one byte per column, then 5
  // bytes that set and make the feed.
  const size_t pass = 4 + 640 + 5;
  ASSERT_EQ(raster.size(), 2 + 28 * 3 * pass + 2);  // bands 0..325 div 12
  EXPECT_EQ(raster.substr(0, 6), "\r\n" + Esc("L") + "\x80\x02");
  EXPECT_EQ(static_cast<uint8_t>(raster[6]), 0x40);
  EXPECT_EQ(static_cast<uint8_t>(raster[7]), 0x00);
  EXPECT_EQ(raster.substr(2 + pass - 5, 5), Esc("3") + "\x02\n\r");
  EXPECT_EQ(static_cast<uint8_t>(raster[2 + pass + 4]), 0x10);
  EXPECT_EQ(raster.substr(2 + 3 * pass - 5, 5), Esc("3") + "\x14\n\r");
  EXPECT_EQ(raster.substr(raster.size() - 2), Esc("2"));
}

TEST_F(ScreenDumpTest, EpsonLqMapsFifteenRowsToTwentyFourPins) {
  Start(false);
  Framebuffer().SetPixel(0, 0, 2);   // 10 in the top pins
  Framebuffer().SetPixel(0, 1, 13);  // 01: a single pin takes the low bit
  Framebuffer().SetPixel(0, 5, 15);  // the second byte's top pin pair
  TPrinterSettings s;
  s.PrinterType = 3;
  PrintScreen(Graphics, Printer, Panel, s);
  std::string raster = Raster(s);
  const size_t band = 5 + 1920 + 5;
  ASSERT_EQ(raster.size(), 3 + 30 * band + 2);  // the last band starts at row 435
  EXPECT_EQ(raster.substr(0, 8), "\n\r\n" + Esc("*") + "\x21\x80\x02");
  // Row 0 takes bits 7 and 6, row 1 only bit 5, which gives 0xA0. Five rows fill a byte's eight
  // pins, so row 5 opens the next byte.
  EXPECT_EQ(static_cast<uint8_t>(raster[8]), 0x80 | 0x20);
  EXPECT_EQ(static_cast<uint8_t>(raster[9]), 0xC0);
  EXPECT_EQ(static_cast<uint8_t>(raster[10]), 0x00);
  EXPECT_EQ(raster.substr(3 + band - 5, 5), Esc("3") + "\x18\n\r");
}

TEST_F(ScreenDumpTest, NotReadyPrintsNothing) {
  Start(true);
  UseLpt1("/dev/nereolog-no-printer");
  TPrinterSettings s;
  PrintScreen(Graphics, Printer, Panel, s);
  EXPECT_TRUE(Printer.FreshSheet());
  // The failure is reported in the panel, not through the printer's Ui.
  EXPECT_TRUE(Messages.empty());
  // The message shows in the status panel.
  int inked = 0;
  for (int x = Panel.X1 + 6; x < Panel.X1 + 6 + 80; ++x)
    for (int y = Panel.Y1 + 6; y < Panel.Y1 + 14; ++y) inked += Framebuffer().Pixel(x, y) == Panel.TextColor;
  EXPECT_GT(inked, 0);
}

TEST_F(ScreenDumpTest, EscWhileWaitingCancelsTheDump) {
  Start(true);
  // The reader quits after 3000 bytes, far short of a whole dump, so the printer stops taking data
  // midway and the dump waits, polling Esc.
  UseLpt1("|head -c 3000");
  int asked = 0;
  Ui.Esc = [&asked] { return ++asked == 3; };
  TPrinterSettings s;
  s.Port = 0;
  PrintScreen(Graphics, Printer, Panel, s);
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(Printer.Aborted());
  EXPECT_TRUE(Printer.FreshSheet());  // no half page used
}

}  // namespace
