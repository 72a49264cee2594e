// Cairo documents written into memory: the stream function and the end of
// a drawing.
#pragma once

#include <cairo.h>

namespace tpd {

// Appends what cairo writes to the std::string given as closure.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length);

// Finishes the surface and frees both; true when neither went wrong.
bool finishDrawing(cairo_t* cr, cairo_surface_t* surface);

// Frees what cairo and fontconfig keep for the program's whole run (font
// caches); called once at the end, so that the leak checker sees only real
// leaks. No cairo call may follow.
void releaseFontCaches();

}  // namespace tpd
