// SvgSink: the canvas primitives as SVG elements, written as text with no
// graphics library, so that every edition has it. Lines, arcs and rings are
// stroked paths of one width, junctions filled dots, a label cell is
// cleared to the paper colour and its characters are text (DejaVu Sans Mono
// or any monospace face) in the words a search finds (see label_text.h).
// The schematics as SVG documents or as groups for a larger page.
#pragma once

#include <string>

#include "diagrams/canvas_sink.h"
#include "diagrams/vector_layout.h"

namespace tpd {

// Colours as SVG takes them; black on white for documents.
struct SvgStyle {
  std::string ink = "#000";
  std::string paper = "#fff";
};

class SvgSink : public CanvasSink {
 public:
  SvgSink(VectorBox box, SvgStyle style);

  void clear() override;  // forgets what was drawn; the box in the paper colour
  void line(CanvasPoint from, CanvasPoint to) override;
  void arc(const CanvasArc& arc) override;
  void junction(const CanvasArc& ring) override;
  void cell(int row, int column, char32_t ch) override;

  // Everything drawn so far as one <g> element.
  std::string group();

 private:
  void segment(double x0, double y0, double x1, double y1);
  void dot(double x, double y);
  void chain(const CanvasArc& arc);
  void flushStrokes();
  void flushLabel();

  VectorLayout layout_;
  SvgStyle style_;
  std::string body_;
  std::string strokes_;  // path data not yet written
  // The label run being gathered: consecutive cells of one row.
  int labelRow_ = 0, labelColumn_ = 0;  // column of its first cell
  std::u32string label_;
};

// The SVG document of circuit 0..8, width x height pixels (the drawing fitted
// in, see VectorLayout), its <title> the drawing's title; empty for any
// other circuit or a box smaller than 4 pixels.
std::string schematicSvgDocument(int circuit, double width, double height, const SvgStyle& style = {});
// The same drawing as a <g> element that fills the box (x, y, width, height)
// of a larger SVG page.
std::string schematicSvgGroup(int circuit, VectorBox box, const SvgStyle& style = {});
// The document of width x width * 3 / 4 pixels, black on white.
std::string schematicSvg(int circuit, int width = 640);

// The title of circuit 0..8's drawing as text (empty for any other).
std::string schematicTitle(int circuit);

}  // namespace tpd
