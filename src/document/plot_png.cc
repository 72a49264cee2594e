/*
 * Renders a heading and a vertical stack of plots on a cairo image surface and returns the PNG
 * bytes, or an empty string when cairo reports a failure.
 */
#include <cairo.h>

#include "document/cairo_drawing.h"
#include "document/cairo_output.h"
#include "document/plot.h"

namespace tpd {

std::string plotsPng(const std::string& heading, const std::vector<Plot>& plots, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Drawn in points at 1.5 pixels a point, as a page would be.
  const double scale = 1.5, w = width / scale, h = height / scale;
  cairo_scale(cr, scale, scale);
  CairoDrawing cairoDrawing(cr);
  Drawing& d = cairoDrawing;
  d.text(10.0, 16.0, heading, Font::SansBold, 9.0);
  const double top = 26.0;
  // Equal slots for the plots: a 1200 pixel image is 800 points high, so three plots get (800 -
  // 32) / 3 = 256 points, 250 drawn and 6 left as the gap.
  const double each = plots.empty() ? 0.0 : (h - top - 6.0) / static_cast<double>(plots.size());
  for (std::size_t k = 0; k < plots.size(); ++k)
    drawPlot(d, plots[k], 8.0, top + each * static_cast<double>(k), w - 14.0, each - 6.0);
  cairoDrawing.flush();
  std::string png;
  // A cairo context keeps its first error, so one check here covers the drawing calls before it.
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
                  cairo_surface_write_to_png_stream(surface, appendToString, &png) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok ? png : std::string();
}

}  // namespace tpd
