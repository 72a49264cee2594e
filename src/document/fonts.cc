/*
 * Creates a cairo face at its first request and keeps it in shared state, one slot a Font, filled
 * from the font file or else by family name. Setting a font and asking where it came from both go
 * through that same request. Releasing empties the slots, and a later request fills them anew.
 */
#include "document/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <string>

#include "document/font_files.h"


namespace tpd {

namespace {


struct Faces {
  FT_Library library = nullptr;
  // Set before the first attempt, so that a failed FreeType start is not repeated for each face.
  bool libraryTried = false;
  std::array<cairo_font_face_t*, 4> faces{};
  std::array<bool, 4> fromFile{};
};

Faces& faces() {
  static Faces all;
  return all;
}

// Cairo tells user data apart by the key's address, so the key holds nothing.
const cairo_user_data_key_t kFaceKey{};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// The face from its file, or null.
cairo_font_face_t* loadFile(Faces& all, Font font) {
  if (!all.libraryTried) {
    all.libraryTried = true;
    if (FT_Init_FreeType(&all.library) != 0) all.library = nullptr;
  }
  if (!all.library) return nullptr;
  const std::string path = fontFilePath(font);
  FT_Face face = nullptr;
  if (FT_New_Face(all.library, path.c_str(), 0, &face) != 0) return nullptr;
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // The FreeType face lives as long as cairo's face does.
  if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, doneFace) != CAIRO_STATUS_SUCCESS) {
    // The callback was not attached, so the FreeType face has to be freed by hand here.
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    return nullptr;
  }
  return cairoFace;
}

}  // namespace

cairo_font_face_t* fontFace(Font font) {
  Faces& all = faces();
  const auto i = static_cast<std::size_t>(font);
  if (!all.faces[i]) {
    all.faces[i] = loadFile(all, font);
    // Noted before the fallback fills the slot, after which the two cases would look alike.
    all.fromFile[i] = all.faces[i] != nullptr;
    if (!all.faces[i])
      all.faces[i] = cairo_toy_font_face_create(fontFamily(font), CAIRO_FONT_SLANT_NORMAL,
                                                fontBold(font) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  return all.faces[i];
}

void setFont(cairo_t* cr, Font font, double size) {
  cairo_set_font_face(cr, fontFace(font));
  cairo_set_font_size(cr, size);
}

bool fontLoadedFromFile(Font font) {
  // Called for its effect: the flag is set only once loading was tried.
  fontFace(font);
  return faces().fromFile[static_cast<std::size_t>(font)];
}

void releaseFonts() {
  Faces& all = faces();
  for (cairo_font_face_t*& face : all.faces) {
    if (face) cairo_font_face_destroy(face);
    face = nullptr;
  }
  // cairo's caches may still hold the faces: they go first.
  cairo_debug_reset_static_data();
  if (all.library) FT_Done_FreeType(all.library);
  all.library = nullptr;
  // Lets a later fontFace start FreeType again.
  all.libraryTried = false;
}

}  // namespace tpd
