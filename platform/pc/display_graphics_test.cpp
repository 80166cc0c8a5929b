#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/pc/display.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/snapshot.h"
#include "platform/rtl/testing.h"

namespace {

// A text-only display, as term is.
class TTextOnly : public TDisplay {
 public:
  std::string Name() const override { return "text"; }
  bool Start(std::string&) override { return true; }
  void Stop() override {}
  void Present(const TTextScreen&) override {}
  bool NextEvent(TDisplayEvent&) override { return false; }
  void Suspend() override { ++*Suspends; }
  void Resume() override { ++*Resumes; }
  int* Suspends;
  int* Resumes;
};

class DisplayGraphicsTest : public testing::Test {
 protected:
  void SetUp() override {
    Framebuffer().SetHooks(DisplayGraphicsHooks());
    Dir = std::filesystem::path(TestDir()) / "snapshots";
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    Framebuffer().SetVideoMode(TFramebuffer::TextMode);
    unsetenv("NEREOLOG_SNAPSHOTS");
    unsetenv("SDL_VIDEODRIVER");
    UseHeadlessDisplay();
  }
  std::filesystem::path Dir;
};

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
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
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
  screen.SetDac(1, {63, 0, 0});
  std::string error;
  ASSERT_TRUE(WriteScreenPng(screen, (Dir / "one.png").string(), error)) << error;
  std::string png = ReadFile(Dir / "one.png");
  size_t plte = png.find("PLTE");
  ASSERT_NE(plte, std::string::npos);
  EXPECT_EQ(png.substr(plte + 4 + 3, 3), std::string("\xFF\x00\x00", 3));
  EXPECT_FALSE(WriteScreenPng(screen, (Dir / "no-such-dir" / "x.png").string(), error));
}

TEST_F(DisplayGraphicsTest, AWindowStandsInForATextOnlyDisplay) {
  int suspends = 0, resumes = 0;
  auto text = std::make_unique<TTextOnly>();
  text->Suspends = &suspends;
  text->Resumes = &resumes;
  TDisplay* textDisplay = text.get();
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
  EXPECT_EQ(&CurrentDisplay(), textDisplay);

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_TRUE(Framebuffer().SetVideoMode(TFramebuffer::VgaHiMode)) << Framebuffer().LastError();
  EXPECT_EQ(CurrentDisplay().Name(), "sdl");
  EXPECT_EQ(suspends, 1);
  Framebuffer().Present();
  Framebuffer().SetVideoMode(TFramebuffer::TextMode);
  EXPECT_EQ(&CurrentDisplay(), textDisplay);
  EXPECT_EQ(resumes, 1);
}

}  // namespace
