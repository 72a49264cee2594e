/*
 * Collects cairo's output in a string, closes a drawing with its errors checked, and frees the
 * font caches.
 */
#include "document/cairo_output.h"

#include <fontconfig/fontconfig.h>

#include <string>

#include "document/fonts.h"

namespace tpd {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool finishDrawing(cairo_t* cr, cairo_surface_t* surface) {
  // Read before the context is destroyed.
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // Finishing writes out what remains, so the surface's status counts only afterwards, and the
  // closure must live until here.
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok && finished;
}

void releaseFontCaches() {
  releaseFonts();
  // Only the fallback lookup of a face reads the configuration.
  FcFini();
}

}  // namespace tpd
