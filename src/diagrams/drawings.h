// The nine schematics as step tables, the interpreter that applies them to a
// canvas, and the dispatch from the circuit number.
#pragma once

#include <string_view>
#include <vector>

namespace tpd {

class CanvasSink;
class DiagramCanvas;
class Raster;

// The program's pi, set by every drawing before it draws.
constexpr float kDiagramPi = 3.141583f;

// The angles the drawings give their arcs, computed from Pi when drawn.
enum class Angle { Zero, HalfPi, Pi, ThreeHalfPi };

struct DiagramPoint {
  int x, y;
};

// One step of a drawing. A step with several centres (or pairs of line end
// points) stands for one call per centre or pair, in order. Junctions are
// circles that mark where wires join (drawCircle in the raster, a filled dot
// in vector graphics); Circles are rings: terminals, the motors.
struct DiagramStep {
  enum class Kind { Path, Arcs, Circles, Junctions, Lines, Label, LabelHere };
  Kind kind;
  std::string_view text;              // Path: the path string; labels: the UTF-8 text
  int radius = 0;                     // Arcs, Circles, Junctions
  Angle from = Angle::Zero;           // Arcs
  Angle to = Angle::Zero;
  int row = 0, column = 0;            // Label
  std::vector<DiagramPoint> points;   // centres; Lines: x1,y1 then x2,y2 per line
};

constexpr int kCircuitCount = 9;

// The steps of circuit 0..8 (an empty list for any other number).
const std::vector<DiagramStep>& circuitSteps(int circuit);

// Applies steps in order, with the arc angles computed from pi.
void drawSteps(const std::vector<DiagramStep>& steps, DiagramCanvas& canvas, float pi);

// The drawing selected by a circuit code: C + 1 rounded half to even, 1..9
// selecting circuit 0..8; -1 when no drawing belongs to the code.
int circuitForCode(float code);

// Whether the text screen comes back monochrome after this circuit's drawing.
bool colourOffAfter(int circuit);

// The finished picture of circuit 0..8 on an empty raster, with no screen and
// no key; false (and the raster left empty) for any other number.
bool drawCircuit(int circuit, Raster& raster);
// The same drawing through any sink (the sink is cleared first).
bool drawCircuit(int circuit, CanvasSink& sink);

}  // namespace tpd
