/*
 * Measures and paints words with cairo, using a FreeType face opened from a font file once per
 * thread. textWidth and paintText both select it through useFace, so a canvas sized from the
 * measured width fits what is then painted. Each call saves and restores the cairo state, leaving
 * the caller's font, colour and line settings as they were.
 */
#include "TextPainter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

#include "Drawing.h"
#include "FontFiles.h"

namespace assetgen {

namespace {

// FreeType faces may not be shared between threads, so every worker opens its own.
struct ThreadFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  ThreadFace() {
    // The face is opened only if the library started, since the second call needs its handle.
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kComfortaaBold, 0, &face) != 0)
      throw std::runtime_error(std::string("cannot open font ") + kComfortaaBold);
    cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  }
  ~ThreadFace() {
    // Released in reverse order of creation: the cairo face uses the FreeType face, which belongs
    // to the library.
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
};

void useFace(cairo_t* cr, double size) {
  // Built on a thread's first call and reused until that thread ends, so the font is not reopened
  // for each word.
  thread_local ThreadFace face;
  cairo_set_font_face(cr, face.cairoFace);
  cairo_set_font_size(cr, size);
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& text, double size) {
  cairo_save(cr);
  useFace(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_restore(cr);
  // The advance, unlike the inked width, counts trailing spaces; paintText centres by the same
  // measure.
  return ext.x_advance;
}

void paintText(cairo_t* cr, const std::string& text, double cx, double y, const TextStyle& style) {
  cairo_save(cr);
  useFace(cr, style.size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_move_to(cr, cx - ext.x_advance / 2, y);
  // Letters are taken as a path so that one shape can be both stroked and filled.
  cairo_text_path(cr, text.c_str());
  if (style.outlineWidth > 0) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke straddles the path and the fill then covers its inner half, so a width of 7 is
    // stroked at 14 to leave 7 visible outside.
    cairo_set_line_width(cr, style.outlineWidth * 2);
    setColour(cr, style.outline);
    cairo_stroke_preserve(cr);
  }
  if (style.gradient) {
    // Runs from roughly the top of the capitals to the baseline: for size 120 at y = 460, from 370
    // to 460. Anything below the baseline keeps the plain fill colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - style.size * 0.75, 0, y);
    addStop(p, 0, lighten(style.fill, 0.55));
    addStop(p, 1, style.fill);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  } else {
    setColour(cr, style.fill);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace assetgen
