// The PNG writer (libpng): an 8-bit palette image of the framebuffer's 16 colours.
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/pc/framebuffer.h"
#include "platform/pc/snapshot.h"

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
  // libpng hands back the pointer given to png_set_write_fn, so each chunk of the picture is
  // appended to the vector in EncodeIndexedPng and nothing touches the disk here.
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

}  // namespace

TResult<std::vector<uint8_t>> EncodeIndexedPng(const std::vector<uint8_t>& pixels, int width, int height,
                                               const std::array<uint32_t, 16>& palette) {
  std::vector<uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in a later call also ends
  // in this branch, which frees both structures. A null png stops the test before png_jmpbuf would
  // use it.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Failure("the PNG picture could not be made");
  }
  png_set_write_fn(png, &bytes, &AppendBytes, &NoFlush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  // A colour is 0xRRGGBB and each cast keeps the low eight bits: 0xAA5500 gives AA, 55 and 00.
  for (int i = 0; i < 16; ++i)
    colours[i] = {static_cast<png_byte>(palette[i] >> 16), static_cast<png_byte>(palette[i] >> 8),
                  static_cast<png_byte>(palette[i])};
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  // One byte per pixel and no padding between rows: with width 640, row 2 starts at byte 1280. The
  // vector must hold width * height bytes.
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(&pixels[static_cast<size_t>(y) * width]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

bool EncodeScreenPng(const TFramebuffer& screen, std::vector<uint8_t>& bytes, std::string& error) {
  std::array<uint32_t, 16> palette;
  for (int i = 0; i < 16; ++i) palette[i] = screen.ShownRgb(static_cast<uint8_t>(i));
  const int height = screen.Height();
  // Copies the picture in one piece from row 0, which relies on the rows lying one after another
  // in memory.
  std::vector<uint8_t> pixels(screen.Row(0), screen.Row(0) + static_cast<size_t>(TFramebuffer::Width) * height);
  TResult<std::vector<uint8_t>> png = EncodeIndexedPng(pixels, TFramebuffer::Width, height, palette);
  if (!png) {
    error = png.Error();
    return false;
  }
  bytes = std::move(png.Value());
  return true;
}

bool WriteScreenPng(const TFramebuffer& screen, const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!EncodeScreenPng(screen, bytes, error)) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = path + ": cannot be created";
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close comes first in the condition so that it happens after a short write too; buffered
  // bytes may fail to reach the disk only then.
  if (std::fclose(file) != 0 || !written) {
    error = path + ": write failed";
    return false;
  }
  return true;
}
