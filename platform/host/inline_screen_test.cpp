// What the terminal shows of the sixel and kitty pictures that TInlineScreen writes, frame after
// frame: a small model of a terminal's screen in pixels decodes the sixel strings and the kitty
// commands (base64, chunks, PNG, the image placed and patched and deleted) and must show the
// screen's picture at its scale after every frame, however little each frame sent.
#include "platform/pc/inline_screen.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/pc/framebuffer.h"
#include "platform/pc/kitty_graphics.h"

namespace {

// A picture's colour has its three channels in the low 24 bits, so the set top byte keeps this
// value apart from every colour, black included.
constexpr uint32_t Unset = 0xFF000000u;  // a pixel no picture has drawn

// Characters outside the alphabet, padding included, are skipped. Six bits enter per character and
// a byte leaves once eight are there; older bits fall off the top harmlessly. "QQ==" gives 16, 16,
// so bits is 1040 with count 12; shifted right by 4 that is 65, and the four bits left over are
// dropped.
std::vector<uint8_t> FromBase64(const std::string& text) {
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int v = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' + 26 : c >= '0' && c <= '9' ? c - '0' + 52
            : c == '+' ? 62 : c == '/' ? 63 : -1;
    if (v < 0) continue;
    bits = bits << 6 | static_cast<uint32_t>(v);
    if ((count += 6) >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

// Write splits the output into escape sequences and keeps the cursor; Sixel paints into Canvas at
// that cursor, while Kitty keeps images apart from it. At puts the two together. State lasts from
// one Write to the next, so a frame that sends just its changes is judged on top of what earlier
// frames left.
class TPictureTerminal {
 public:
  explicit TPictureTerminal(TTermCells cells) { Reset(cells); }
  // Images and the cursor outlive a reset: kitty pictures go only when the written bytes delete
  // them, so a delete missing after a resize shows up in the comparison.
  void Reset(TTermCells cells) {
    Cells = cells;
    Width = cells.Columns * cells.CellWidth;
    Height = cells.Rows * cells.CellHeight;
    Canvas.assign(static_cast<size_t>(Width) * Height, Unset);
  }

  void Write(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      if (bytes[i] != '\033' || i + 1 >= bytes.size()) {
        ++i;
        continue;
      }
      const char kind = bytes[i + 1];
      if (kind == '[') {
        // A control sequence ends at its first byte from 0x40 to 0x7E. If the string ends before
        // that, bytes[end] is the terminating null, which matches neither command.
        size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        const std::string params = bytes.substr(i + 2, end - i - 2);
        if (bytes[end] == 'H') {
          // Positions are sent counting from 1 and kept from 0: "3;5" before the H gives Row 2 and
          // Column 4.
          Row = std::atoi(params.c_str()) - 1;
          Column = std::atoi(params.substr(params.find(';') + 1).c_str()) - 1;
        } else if (bytes[end] == 'J' && params == "2") {
          // Erasing the screen clears the sixel canvas alone; kitty images need their own delete
          // command.
          Canvas.assign(Canvas.size(), Unset);
        }
        i = end + 1;
      } else if (kind == 'P' || kind == '_') {
        // A sixel or kitty string must end within the same Write, since no partial string is
        // carried over. The assertion leaves this call and drops the remaining bytes.
        const size_t end = bytes.find("\033\\", i);
        ASSERT_NE(end, std::string::npos);
        const std::string body = bytes.substr(i + 2, end - i - 2);
        if (kind == 'P') Sixel(body);
        else Kitty(body);
        i = end + 2;
      } else {
        // Two-byte escapes, such as saving and restoring the cursor, are stepped over, so Row and
        // Column change only through position commands.
        i += 2;
      }
    }
  }

  // The kitty images over the canvas, the highest on top.
  uint32_t At(int x, int y) const {
    const TImage* top = nullptr;
    for (const auto& [id, image] : Images) {
      const int ix = x - image.Column * Cells.CellWidth, iy = y - image.Row * Cells.CellHeight;
      // The comparison is strict, so of two images with equal Z the one earlier in the map's order
      // of ids stays on top.
      if (ix >= 0 && iy >= 0 && ix < image.Width && iy < image.Height && (!top || image.Z > top->Z)) top = &image;
    }
    if (top) {
      const int ix = x - top->Column * Cells.CellWidth, iy = y - top->Row * Cells.CellHeight;
      return top->Pixels[iy * top->Width + ix];
    }
    return Canvas[static_cast<size_t>(y) * Width + x];
  }

  TTermCells Cells;
  int Width = 0, Height = 0;
  size_t KittyImages() const { return Images.size(); }

 private:
  std::vector<uint32_t> Canvas;
  int Column = 0, Row = 0;
  struct TImage {
    int Column = 0, Row = 0, Width = 0, Height = 0, Z = 0;
    std::vector<uint32_t> Pixels;
  };
  std::map<std::string, TImage> Images;
  // The keys of a command's first chunk wait here, and its base64 text in KittyData, until the
  // last chunk arrives. Both must be empty between commands, as that is how Kitty recognises a new
  // one.
  std::map<std::string, std::string> KittyKeys;
  std::string KittyData;

  void Sixel(const std::string& body) {
    size_t i = body.find('q');
    ASSERT_NE(i, std::string::npos);
    ++i;
    // Registers start at black for each string, so a string has to define its colours itself;
    // nothing carries over from an earlier frame.
    uint32_t registers[256] = {};
    uint32_t colour = 0;
    const int left = Column * Cells.CellWidth, top = Row * Cells.CellHeight;
    int x = 0, y = 0;
    auto number = [&] {
      int v = 0;
      while (i < body.size() && body[i] >= '0' && body[i] <= '9') v = v * 10 + (body[i++] - '0');
      return v;
    };
    // A sixel character is a column of six pixels, the lowest bit at the top: '@' sets the top
    // pixel, '~' all six. Clear bits leave the canvas as it was, which lets several colours share
    // a band. Pixels beyond the right or bottom edge are dropped, but x still advances.
    auto paint = [&](char c, int count) {
      const int bits = c - '?';
      for (int k = 0; k < count; ++k, ++x)
        for (int b = 0; b < 6; ++b)
          if ((bits >> b & 1) && left + x < Width && top + y + b < Height)
            Canvas[static_cast<size_t>(top + y + b) * Width + left + x] = colour;
    };
    while (i < body.size()) {
      const char c = body[i];
      if (c == '"') {
        ++i;
        // The four raster attributes are read past without being checked; the painted pixels alone
        // decide what is shown.
        for (int k = 0; k < 4; ++k) {
          number();
          if (i < body.size() && body[i] == ';') ++i;
        }
      } else if (c == '#') {
        ++i;
        const int n = number() & 255;
        // With parameters the register is defined as well as selected; without them it is only
        // selected. The first parameter, the colour system, is skipped and the other three are
        // taken as RGB.
        if (i < body.size() && body[i] == ';') {
          ++i;
          number();
          int rgb[3];
          for (int& v : rgb) {
            ++i;
            // Percent becomes 0 to 255, rounded to nearest: 50 gives (12750 + 50) / 100 = 128.
            // Nearest allows for what this rounding loses.
            v = (number() * 255 + 50) / 100;
          }
          registers[n] = static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
        }
        colour = registers[n];
      } else if (c == '!') {
        ++i;
        const int count = number();
        paint(body[i++], count);
      } else if (c == '$') {
        // Back to the left edge of the same band, so that the next colour can fill the pixels left
        // clear.
        x = 0;
        ++i;
      } else if (c == '-') {
        x = 0;
        y += 6;
        ++i;
      } else if (c >= '?' && c <= '~') {
        paint(c, 1);
        ++i;
      } else {
        ++i;
      }
    }
  }

  void Kitty(const std::string& body) {
    ASSERT_EQ(body[0], 'G');
    const size_t semicolon = body.find(';');
    std::map<std::string, std::string> keys;
    const std::string list = body.substr(1, semicolon == std::string::npos ? std::string::npos : semicolon - 1);
    for (size_t at = 0; at < list.size();) {
      size_t comma = list.find(',', at);
      if (comma == std::string::npos) comma = list.size();
      const std::string item = list.substr(at, comma - at);
      keys[item.substr(0, item.find('='))] = item.substr(item.find('=') + 1);
      at = comma + 1;
    }
    // Later chunks need not repeat the keys, so those of the first are kept and a later chunk
    // counts just for its data and its "m".
    if (KittyData.empty() && KittyKeys.empty()) KittyKeys = keys;
    if (semicolon != std::string::npos) KittyData += body.substr(semicolon + 1);
    if (keys["m"] == "1") return;
    std::map<std::string, std::string> command;
    // The swap empties KittyKeys for the next command, also when this one is a delete or fails a
    // check below.
    command.swap(KittyKeys);
    const std::vector<uint8_t> payload = FromBase64(KittyData);
    KittyData.clear();
    // With q=2 the terminal answers neither success nor failure; an answer would arrive among the
    // program's input.
    EXPECT_EQ(command["q"], "2");
    const std::string action = command["a"];
    if (action == "d") {
      if (command["d"] == "A") Images.clear();
      else if (command["d"] == "I") EXPECT_EQ(Images.erase(command["i"]), 1u) << "no image " << command["i"];
      else ADD_FAILURE() << "delete " << command["d"];
      return;
    }
    ASSERT_EQ(action, "T");
    ASSERT_EQ(command["C"], "1");  // the cursor stays
    // The image is fixed to the cursor's cell as it is now; later cursor moves do not shift it.
    TImage image{Column, Row, 0, 0, std::atoi(command["z"].c_str()), {}};
    image.Pixels = Png(payload, image.Width, image.Height);
    // An id already in use is replaced, picture and place together.
    Images[command["i"]] = image;
  }

  // If the header cannot be read, width and height stay 0 and At never selects the image.
  static std::vector<uint32_t> Png(const std::vector<uint8_t>& bytes, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint32_t> out;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
      ADD_FAILURE() << "not a PNG";
      return out;
    }
    // The format is set between the two read calls: libpng converts to it, and PNG_IMAGE_SIZE
    // depends on it for the buffer's size.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    for (size_t k = 0; k + 2 < rgb.size(); k += 3) out.push_back(static_cast<uint32_t>(rgb[k] << 16 | rgb[k + 1] << 8 | rgb[k + 2]));
    return out;
  }
};

// The palette index whose colour is nearest (sixel carries colours in percent).
int Nearest(const TFramebuffer& screen, uint32_t rgb) {
  // The starting distance is above the largest possible, 3 * 255 * 255 = 195075. Of equal colours
  // the lowest index wins, so ExpectShows needs a palette whose sixteen colours differ.
  int best = -1, bestDistance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const uint32_t c = screen.ShownRgb(static_cast<uint8_t>(i));
    int d = 0;
    for (int shift : {16, 8, 0}) {
      const int delta = static_cast<int>(rgb >> shift & 255) - static_cast<int>(c >> shift & 255);
      d += delta * delta;
    }
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  // The limit of 12 lets each of the three channels be 2 off, 3 * 2 * 2. A colour further away
  // gives -1, which matches no index inside the picture.
  return bestDistance <= 12 ? best : -1;
}

// The terminal shows the screen's picture at its place, pixel for pixel, and nothing around it.
void ExpectShows(const TPictureTerminal& terminal, const TInlineScreen& inlined, const TFramebuffer& screen,
                 const std::string& when) {
  const TPicturePlace& place = inlined.Place();
  const std::vector<uint8_t> expected = PicturePixels(screen, place, {0, 0, place.Width, place.Height});
  const int left = place.Column * place.CellWidth, top = place.Row * place.CellHeight;
  int wrong = 0;
  for (int y = 0; y < terminal.Height; ++y)
    for (int x = 0; x < terminal.Width; ++x) {
      const uint32_t shown = terminal.At(x, y);
      const bool inside = x >= left && y >= top && x < left + place.Width && y < top + place.Height;
      const int want = inside ? expected[static_cast<size_t>(y - top) * place.Width + x - left] : -1;
      const int got = shown == Unset ? -1 : Nearest(screen, shown);
      // Each wrong pixel is counted but only the first three are reported, as one misplaced
      // picture could give hundreds of thousands.
      if (got != want && wrong++ < 3) ADD_FAILURE() << when << ": at " << x << "," << y << " " << got << " for " << want;
    }
  EXPECT_EQ(wrong, 0) << when;
}

// A few shapes in random places and colours.
void Scribble(TFramebuffer& screen, unsigned& seed, int count, int size) {
  // The seed is the caller's and moves on, so each call draws new shapes yet every run draws the
  // same ones. The low bits of such a generator repeat quickly, hence the shift by 8.
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
  };
  for (int k = 0; k < count; ++k) {
    const int x = next(640), y = next(screen.Height()), w = 1 + next(size), h = 1 + next(size);
    const uint8_t c = static_cast<uint8_t>(next(16));
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) screen.SetPixel(i, j, c);
  }
}

// Overlapping rectangles count twice, so this measures what was sent, not what was covered.
int Area(const std::vector<TPixelRect>& rects) {
  int area = 0;
  for (const TPixelRect& r : rects) area += r.Width * r.Height;
  return area;
}

class InlineScreenTest : public testing::TestWithParam<std::tuple<TInlineProtocol, TTermCells>> {};

TEST_P(InlineScreenTest, TheTerminalShowsEveryFrameThoughOnlyChangesAreSent) {
  const auto [protocol, cells] = GetParam();
  TFramebuffer screen;
  screen.SetVideoMode(TFramebuffer::VgaHiMode);
  unsigned seed = 7;
  Scribble(screen, seed, 60, 200);
  TInlineTerminal term;
  term.Protocol = protocol;
  TInlineScreen inlined(term, cells);
  TPictureTerminal terminal(cells);

  terminal.Write(inlined.Present(screen));
  ExpectShows(terminal, inlined, screen, "the first frame");
  const int whole = inlined.Place().Width * inlined.Place().Height;
  EXPECT_EQ(Area(inlined.LastRects()), whole);

  EXPECT_EQ(inlined.Present(screen), "");  // nothing changed, nothing sent

  // A cursor step: a line of the height of the graph moves by a pixel, a panel's number changes.
  for (int step = 0; step < 3; ++step) {
    for (int y = 90; y < 400; ++y) {
      screen.SetPixel(100 + step, y, 15);
      if (step > 0) screen.SetPixel(99 + step, y, 0);
    }
    Scribble(screen, seed, 1, 12);
    terminal.Write(inlined.Present(screen));
    ExpectShows(terminal, inlined, screen, "a cursor step");
    // The line and the small shape can lie far apart; one rectangle around both could exceed a
    // tenth of the picture, so they have to go separately.
    EXPECT_LT(Area(inlined.LastRects()), whole / 10);
  }

  // Many steps: the kitty pieces the terminal keeps stay few.
  for (int step = 3; step < 80; ++step) {
    for (int y = 90; y < 400; ++y) {
      screen.SetPixel(100 + step, y, 15);
      screen.SetPixel(99 + step, y, 0);
    }
    terminal.Write(inlined.Present(screen));
  }
  ExpectShows(terminal, inlined, screen, "after many cursor steps");
  // These 77 steps would leave more than 50 images if each kept its piece. With sixel the count is
  // 0 and the limit holds by itself.
  EXPECT_LE(terminal.KittyImages(), 50u);

  // Changes all over the screen: many rectangles, or one around them.
  Scribble(screen, seed, 80, 6);
  terminal.Write(inlined.Present(screen));
  ExpectShows(terminal, inlined, screen, "scattered changes");

  // A new palette colour changes every pixel of that colour.
  screen.SetDac(screen.PaletteRegister(4), {63, 40, 0});
  terminal.Write(inlined.Present(screen));
  ExpectShows(terminal, inlined, screen, "a new palette");

  // Another size of the terminal: the whole picture at the new scale, the old one gone.
  const TTermCells other = cells.CellWidth == 10 ? TTermCells{80, 24, 6, 13} : TTermCells{130, 50, 10, 20};
  std::string resize = inlined.Resize(other);
  // The model takes its new size before the resize bytes are written, as a real terminal has
  // already changed when the program hears of it.
  terminal.Reset(other);
  terminal.Write(resize);
  terminal.Write(inlined.Present(screen));
  ExpectShows(terminal, inlined, screen, "a new size");

  // The EGA screen's 350 rows.
  screen.SetVideoMode(TFramebuffer::TextMode);
  // The inline screen is not told of the new mode; Present has to notice the changed height
  // itself.
  screen.SetVideoMode(TFramebuffer::EgaHiMode);
  Scribble(screen, seed, 20, 100);
  terminal.Write(inlined.Present(screen));
  ExpectShows(terminal, inlined, screen, "the EGA screen");

  // Leaving takes the picture away and gives back the saved cursor.
  std::string leave = inlined.Leave();
  terminal.Write(leave);
  EXPECT_EQ(terminal.KittyImages(), 0u);
  EXPECT_EQ(terminal.At(terminal.Width / 2, terminal.Height / 2), Unset);
  // An octal escape takes at most three digits, so this is the escape character followed by '8',
  // the restore of the cursor, and it must come last.
  EXPECT_EQ(leave.substr(leave.size() - 2), "\0338");
  EXPECT_EQ(inlined.Leave(), "");
}

// Six runs, on terminals of 1300 by 1000, 480 by 312 and 639 by 396 pixels: room for the
// 640-pixel-wide screen at twice its size, a much smaller one, and one a single pixel too narrow.
INSTANTIATE_TEST_SUITE_P(ProtocolsAndCells, InlineScreenTest,
                         testing::Combine(testing::Values(TInlineProtocol::Sixel, TInlineProtocol::Kitty),
                                          testing::Values(TTermCells{130, 50, 10, 20}, TTermCells{80, 24, 6, 13},
                                                          TTermCells{71, 22, 9, 18})));

// With pixel reports the mouse is where the terminal says in the picture; with cell reports at
// the middle of the cell; a picture at scale 2 halves both.
TEST(InlineScreen, MouseReportsBecomeScreenPixels) {
  TFramebuffer screen;
  screen.SetVideoMode(TFramebuffer::VgaHiMode);
  TInlineTerminal term;
  term.PixelMouse = true;
  TInlineScreen pixels(term, {130, 50, 10, 20});
  (void)pixels.Present(screen);
  // At scale 2 the picture is 1280 of the 1300 pixels wide; half of the remaining 20 is one cell
  // of 10. The 10 in the sums below is this margin.
  ASSERT_EQ(pixels.Place().Column, 1);
  int x, y;
  // Across, 211 less the margin is 201, halved to 100; down, 401 is halved to 200. The odd pixels
  // show that the division rounds down.
  pixels.MouseToScreen(10 + 201, 401, x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  term.PixelMouse = false;
  TInlineScreen cells(term, {130, 50, 10, 20});
  (void)cells.Present(screen);
  cells.MouseToScreen(21, 10, x, y);  // the cell's middle pixel: 215, 210
  EXPECT_EQ(x, (215 - 10) / 2);
  EXPECT_EQ(y, 210 / 2);
}

}  // namespace
