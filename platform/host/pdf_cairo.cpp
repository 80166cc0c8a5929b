// The PDF documents of the printer through cairo, the text in DejaVu Sans Mono found by
// fontconfig (any monospaced font when that one is missing).
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/pc/pdf.h"
#include "platform/rtl/cp437.h"

namespace {

// Makes a library's free function part of the deleter's type, so that the pointers below carry no
// extra data and release their object on every return path.
template <class T, void (*Free)(T*)>
struct TFree {
  void operator()(T* p) const { Free(p); }
};
using TSurface = std::unique_ptr<cairo_surface_t, TFree<cairo_surface_t, cairo_surface_destroy>>;
using TContext = std::unique_ptr<cairo_t, TFree<cairo_t, cairo_destroy>>;
using TFace = std::unique_ptr<cairo_font_face_t, TFree<cairo_font_face_t, cairo_font_face_destroy>>;
using TPattern = std::unique_ptr<FcPattern, TFree<FcPattern, FcPatternDestroy>>;

// Cairo hands over the document piece by piece; closure is the caller's pdf string, which has to
// outlive the surface.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

TFace MonospacedFace(std::string& error) {
  TPattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono:spacing=mono")));
  if (!wanted) {
    error = "fontconfig cannot be asked for a font";
    return nullptr;
  }
  // The match expects both substitutions first, the configuration's rules and then the defaults.
  // It returns the nearest font, so another family may come back here.
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  TPattern found(FcFontMatch(nullptr, wanted.get(), &result));
  if (!found) {
    error = "no monospaced font was found (install fonts-dejavu-core)";
    return nullptr;
  }
  // The face keeps its own reference to the pattern.
  TFace face(cairo_ft_font_face_create_for_pattern(found.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    error = "the font cannot be loaded";
    return nullptr;
  }
  return face;
}

// One character per cell: every code page 437 value shows its glyph (0 a blank).
void DrawText(cairo_t* cr, const TPdfText& text, double advance) {
  // A character can take several bytes in UTF-8, so the cells below are counted by glyphs and not
  // by bytes.
  std::string utf8 = Cp437GlyphsToUtf8(text.Text);
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  if (cairo_scaled_font_text_to_glyphs(font, text.X, text.Y, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                       &glyphCount, &clusters, &clusterCount, &flags) != CAIRO_STATUS_SUCCESS)
    return;
  for (int i = 0; i < glyphCount; ++i) {
    // The positions from the font's own widths are replaced, so columns line up in a substitute
    // font too: with X 50 and an advance of 6, glyph 10 stands at 110.
    glyphs[i].x = text.X + i * advance;
    glyphs[i].y = text.Y;
  }
  // The UTF-8 text and the clusters go along with the glyphs so that the PDF can map them back to
  // characters for searching and copying.
  cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount, clusters, clusterCount,
                         flags);
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

void DrawPicture(cairo_t* cr, const TPdfPicture& picture) {
  // Three bytes are needed for each pixel, 192000 for 320 by 200; a picture with fewer is left
  // out. The casts come before the products so that these are not computed in int.
  if (picture.Columns <= 0 || picture.Rows <= 0 ||
      picture.Rgb.size() < static_cast<size_t>(picture.Columns) * static_cast<size_t>(picture.Rows) * 3)
    return;
  TSurface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.Columns, picture.Rows));
  // Cairo requires a flush before its pixels are touched directly and mark_dirty after it, or it
  // may use stale contents.
  cairo_surface_flush(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  int stride = cairo_image_surface_get_stride(image.get());
  for (int y = 0; y < picture.Rows; ++y) {
    // Rows are found by the stride, which is in bytes and may be larger than four times the
    // columns.
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    const uint8_t* rgb = &picture.Rgb[static_cast<size_t>(y) * static_cast<size_t>(picture.Columns) * 3];
    // RGB24 keeps a pixel in a 32-bit word with red above green above blue: the bytes 0x12, 0x34,
    // 0x56 become 0x00123456.
    for (int x = 0; x < picture.Columns; ++x, rgb += 3)
      row[x] = static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
  }
  cairo_surface_mark_dirty(image.get());
  cairo_save(cr);
  cairo_translate(cr, picture.X, picture.Y);
  // From here one unit is one picture pixel: 320 columns over a width of 480 give a factor of 1.5.
  // The source and the rectangle are therefore given in pixels, and the restore below undoes the
  // scale for what follows.
  cairo_scale(cr, picture.Width / picture.Columns, picture.Height / picture.Rows);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  // Nearest keeps the pixel edges hard when enlarged. The filter belongs to the source pattern, so
  // it can only be set once the source is in place.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, picture.Columns, picture.Rows);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

// fontconfig keeps the configuration and font list it loads for the life of the process, by
// design; the leak checker of the sanitizer builds is told so.
#if defined(__SANITIZE_ADDRESS__)
#define NEREOLOG_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NEREOLOG_LEAK_CHECK 1
#endif
#endif
#ifdef NEREOLOG_LEAK_CHECK
// The leak checker finds this function by its name, hence the C linkage.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

bool RenderPdf(const TPdfDocument& document, std::string& pdf, std::string& error) {
  // Append only adds, so old contents would end up in front of the new document.
  pdf.clear();
  if (document.Pages.empty()) {
    error = "the document has no page";
    return false;
  }
  TFace face = MonospacedFace(error);
  if (!face) return false;
  const TPdfPage& first = document.Pages.front();
  TSurface surface(cairo_pdf_surface_create_for_stream(Append, &pdf, first.Width, first.Height));
  if (!document.Title.empty())
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, document.Title.c_str());
  if (!document.Created.empty())
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, document.Created.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Nereolog");
  {
    // The block ends the context's life before the surface is finished.
    TContext cr(cairo_create(surface.get()));
    for (const TPdfPage& page : document.Pages) {
      // The size has to be set before anything is drawn on the page; the one given at creation
      // only fits the first.
      cairo_pdf_surface_set_size(surface.get(), page.Width, page.Height);
      // Pictures come first so that the text lies on top of them.
      for (const TPdfPicture& picture : page.Pictures) DrawPicture(cr.get(), picture);
      cairo_set_source_rgb(cr.get(), 0, 0, 0);
      cairo_set_font_face(cr.get(), face.get());
      cairo_set_font_size(cr.get(), document.FontSize);
      for (const TPdfText& text : page.Texts) DrawText(cr.get(), text, document.Advance);
      cairo_show_page(cr.get());
    }
    // An error stays in the context and turns later drawing into nothing, so one check after all
    // pages is enough.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(cairo_status(cr.get()));
      return false;
    }
  }
  // Finishing writes the rest of the document through Append, so the surface's status tells the
  // whole result only after it. The caller should use pdf only when true comes back.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(surface.get()));
    return false;
  }
  return true;
}
