// The document's typefaces, loaded from their files through FreeType so
// that no font configuration is read at start-up: DejaVu Sans for the
// text and the tables, DejaVu Sans Mono for the report lines and the
// schematic's labels. A face whose file cannot be loaded falls back to
// cairo's own lookup of the family by name.
#pragma once

#include <cairo.h>

#include "document/font_metrics.h"

namespace tpd {

// The face, owned here for the program's run (never null).
cairo_font_face_t* fontFace(Font font);

// Makes the face and size cr's current font.
void setFont(cairo_t* cr, Font font, double size);

// Whether the face came from its file (false: the fallback lookup).
bool fontLoadedFromFile(Font font);

// Frees the faces and FreeType; part of releaseFontCaches.
void releaseFonts();

}  // namespace tpd
