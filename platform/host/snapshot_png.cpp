// The PNG writer (libpng): an 8-bit palette image of the framebuffer's 16 colours.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/pc/framebuffer.h"
#include "platform/pc/snapshot.h"

namespace {

// libpng hands over the encoded file in pieces; each goes onto the end of the vector that
// EncodeScreenPng registered as the I/O pointer.
void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

}  // namespace

bool EncodeScreenPng(const TFramebuffer& screen, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so the branch serves both a failed
  // creation and an error in the libpng calls below. By then bytes may already hold part of a
  // picture.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "the PNG picture could not be made";
    return false;
  }
  const int width = TFramebuffer::Width, height = screen.Height();
  png_set_write_fn(png, &bytes, &AppendBytes, &NoFlush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    uint32_t rgb = screen.ShownRgb(static_cast<uint8_t>(i));
    // The casts keep the low eight bits: 0xAA5500 becomes red 0xAA, green 0x55, blue 0x00.
    palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  // At 8 bits a pixel without interlacing, a row is one palette index per pixel, written once, top
  // to bottom.
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(screen.Row(y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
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
  // fclose stands first so that the file is closed even after a short write; it also flushes, so a
  // full disk may show up only here.
  if (std::fclose(file) != 0 || !written) {
    error = path + ": write failed";
    return false;
  }
  return true;
}
