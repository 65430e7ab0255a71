// Placeholder: every glyph a hollow box until the font is drawn.
#include "font8x8.h"

namespace platform {

#define BOX                                                                                                            \
  Glyph8x8 {                                                                                                           \
    {                                                                                                                  \
      glyph_row("........"), glyph_row(".######."), glyph_row(".#....#."), glyph_row(".#....#."),                      \
          glyph_row(".#....#."), glyph_row(".#....#."), glyph_row(".######."), glyph_row("........")                   \
    }                                                                                                                  \
  }

const Glyph8x8 kFont8x8[kFontGlyphs] = {
    Glyph8x8{}, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX,
    BOX,        BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX,
    BOX,        BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX,
    BOX,        BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX,
    BOX,        BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX, BOX,
};

} // namespace platform
