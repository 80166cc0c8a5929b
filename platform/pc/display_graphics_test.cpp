/*
 * Checks what a switch into graphics mode does to the program's display, from the display hooks
 * down to the files written. A test installs a display, changes the mode of the shared framebuffer
 * and looks at the display that is then current, the error kept or the snapshots on disk. One test
 * needs no display and inspects the PNG of a framebuffer of its own. The environment variables
 * that steer snapshots and the window driver are global to the process, so the fixture clears them
 * after a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/pc/display.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/snapshot.h"
#include "platform/rtl/testing.h"

namespace {

// A text-only display, as term is on a terminal without pictures: it hands out the keys of its
// queue and counts its stops.
class TTextOnly : public TDisplay {
 public:
  std::string Name() const override { return "text"; }
  bool Start(std::string&) override { return true; }
  void Stop() override { ++*Stops; }
  void Present(const TTextScreen&) override {}
  bool NextEvent(TDisplayEvent& event) override {
    if (Keys.empty()) return false;
    event = Keys.front();
    Keys.pop_front();
    return true;
  }
  std::deque<TDisplayEvent> Keys;
  int* Stops;
};

class DisplayGraphicsTest : public testing::Test {
 protected:
  void SetUp() override {
    Framebuffer().SetHooks(DisplayGraphicsHooks());
    Dir = std::filesystem::path(TestDir()) / "snapshots";
    // A test asserts that a numbered file does not exist, so files left from an earlier test must
    // go first.
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    // Text mode comes first, so that a test that stopped in graphics leaves it through the display
    // that entered it, before the headless one takes over.
    Framebuffer().SetVideoMode(TFramebuffer::TextMode);
    unsetenv("NEREOLOG_SNAPSHOTS");
    unsetenv("SDL_VIDEODRIVER");
    UseHeadlessDisplay();
  }
  std::filesystem::path Dir;
};

// A file that cannot be opened reads as an empty string, so a missing snapshot shows up in the
// caller's checks.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DisplayGraphicsTest, HeadlessWritesSnapshotsOfWhatIsPresented) {
  THeadlessDisplay& display = UseHeadlessDisplay();
  setenv("NEREOLOG_SNAPSHOTS", Dir.c_str(), 1);
  ASSERT_TRUE(Framebuffer().SetVideoMode(TFramebuffer::EgaHiMode));
  Framebuffer().SetPixel(3, 4, 12);
  Framebuffer().Present();
  EXPECT_EQ(display.GraphicsPresents, 1);
  std::string png = ReadFile(Dir / "gfx-0001.png");
  // The signature (8 bytes) and the IHDR chunk (25 bytes) make 33, so the fixed offsets below lie
  // inside the string.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // PNG stores sizes big-endian in four bytes: 640 is 0x0280, so bytes 18 and 19 hold 0x02 and
  // 0x80. The cast matters where char is signed, as 0x80 would compare as negative.
  EXPECT_EQ(static_cast<uint8_t>(png[18]), 640 >> 8);  // IHDR width and height
  EXPECT_EQ(static_cast<uint8_t>(png[19]), 640 & 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(png[22]), 350 >> 8);
  EXPECT_EQ(static_cast<uint8_t>(png[23]), 350 & 0xFF);
  Framebuffer().Present();  // unchanged: no new file
  Framebuffer().SetPixel(5, 4, 12);
  Framebuffer().SetVideoMode(TFramebuffer::TextMode);  // the last frame is always kept
  EXPECT_TRUE(std::filesystem::exists(Dir / "gfx-0002.png"));
  EXPECT_FALSE(std::filesystem::exists(Dir / "gfx-0003.png"));
  TextScreen().WriteCell(0, 0, {'Q', 0x07});
  TextScreen().Dirty = true;
  FlushScreen();
  EXPECT_EQ(ReadFile(Dir / "text-0003.txt").substr(0, 1), "Q");
}

TEST_F(DisplayGraphicsTest, PngHoldsThePaletteColours) {
  TFramebuffer screen;
  screen.SetVideoMode(TFramebuffer::VgaHiMode);
  // The DAC is set after the mode, because entering a graphics mode loads the default palette and
  // would overwrite it.
  screen.SetDac(1, {63, 0, 0});
  std::string error;
  ASSERT_TRUE(WriteScreenPng(screen, (Dir / "one.png").string(), error)) << error;
  std::string png = ReadFile(Dir / "one.png");
  size_t plte = png.find("PLTE");
  ASSERT_NE(plte, std::string::npos);
  // Skips the four letters of the chunk name and the three bytes of entry 0. The length 3 is given
  // because the string would otherwise end at its first zero byte. DAC level 63 becomes 255.
  EXPECT_EQ(png.substr(plte + 4 + 3, 3), std::string("\xFF\x00\x00", 3));
  EXPECT_FALSE(WriteScreenPng(screen, (Dir / "no-such-dir" / "x.png").string(), error));
}

TEST_F(DisplayGraphicsTest, AWindowStandsInForATextOnlyDisplay) {
  int stops = 0;
  auto text = std::make_unique<TTextOnly>();
  text->Stops = &stops;
  // Kept after ownership moves away, to tell whether the very same object is current later.
  TTextOnly* textDisplay = text.get();
  SetCurrentDisplay(std::move(text));

  // No window system: no invisible window that would wait for keys nobody can press.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(Framebuffer().SetVideoMode(TFramebuffer::VgaHiMode));
  EXPECT_NE(Framebuffer().LastError().find("no window system"), std::string::npos) << Framebuffer().LastError();
  EXPECT_EQ(&CurrentDisplay(), textDisplay);

  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(Framebuffer().SetVideoMode(TFramebuffer::VgaHiMode));
  EXPECT_NE(Framebuffer().LastError().find("no window"), std::string::npos) << Framebuffer().LastError();
  // The displays are swapped only after the window has started and entered graphics, so a failed
  // attempt leaves the text display in place.
  EXPECT_EQ(&CurrentDisplay(), textDisplay);

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_TRUE(Framebuffer().SetVideoMode(TFramebuffer::VgaHiMode)) << Framebuffer().LastError();
  EXPECT_EQ(CurrentDisplay().Name(), "sdl");
  EXPECT_EQ(CurrentDisplay().GraphicsName(), "window");
  // Keys typed in the terminal reach the graphics screen; its mouse reports (cells of a text
  // screen not shown) do not.
  TDisplayEvent mouse;
  mouse.Kind = deMouseDown;
  TDisplayEvent key;
  key.Kind = deKey;
  key.KeyCode = 0x011B;
  textDisplay->Keys = {mouse, key};
  TDisplayEvent got;
  ASSERT_TRUE(CurrentDisplay().NextEvent(got));
  EXPECT_EQ(got.Kind, deKey);
  EXPECT_EQ(got.KeyCode, 0x011B);
  EXPECT_FALSE(CurrentDisplay().NextEvent(got));
  Framebuffer().Present();
  Framebuffer().SetVideoMode(TFramebuffer::TextMode);
  EXPECT_EQ(&CurrentDisplay(), textDisplay);
  EXPECT_EQ(stops, 0);  // the terminal was never given up meanwhile
}

// A display that refuses a window (a terminal told NEREOLOG_GRAPHICS=none) gets none, with its reason.
TEST_F(DisplayGraphicsTest, NoWindowStandsInWhereTheDisplayRefusesIt) {
  class TRefusing : public TTextOnly {
    bool WindowMayStandIn(std::string& error) const override {
      error = "graphics are switched off";
      return false;
    }
  };
  int stops = 0;
  auto text = std::make_unique<TRefusing>();
  text->Stops = &stops;
  SetCurrentDisplay(std::move(text));
  // With this driver a window could be opened, so the refusal alone accounts for the failure.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_FALSE(Framebuffer().SetVideoMode(TFramebuffer::VgaHiMode));
  EXPECT_EQ(Framebuffer().LastError(), "graphics are switched off");
  EXPECT_EQ(CurrentDisplay().Name(), "text");
}

}  // namespace
