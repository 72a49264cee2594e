/*
 * Holds nine circuit schematics as lists of drawing steps and turns a numeric code into one of
 * them. Small builders fill DiagramStep records, circuitSteps picks a list by index, and drawSteps
 * replays it in order on a DiagramCanvas. Two routes use this: drawCircuit replays the steps into
 * a raster or another sink, while showCircuitDiagram loads a picture made ahead and waits for a
 * key. The step lists and those ready pictures therefore have to change together. Order inside a
 * list matters, because a path string can continue from the point the previous one reached.
 */
#include "diagrams/drawings.h"

#include <cmath>

#include "diagrams/canvas.h"
#include "diagrams/circuit_diagram.h"
#include "diagrams/prebuilt_rasters.h"
#include "diagrams/raster.h"
#include "diagrams/raster_sink.h"

namespace tpd {

namespace {

using Kind = DiagramStep::Kind;
using Points = std::vector<DiagramPoint>;

// The builders fill DiagramStep by position: kind, text, radius, start angle, end angle, row,
// column, points. Fields a kind does not use stay zero or empty. The strings passed in are
// literals, so their characters outlive the static step lists.
DiagramStep path(std::string_view s) { return {Kind::Path, s, 0, Angle::Zero, Angle::Zero, 0, 0, {}}; }
// One step covers a row of equal arcs: radius and angles are shared and only the centres differ.
// The angles are kept as Angle names, not floats, because the value of pi is supplied only when
// drawSteps runs.
DiagramStep arcs(int r, Angle from, Angle to, Points centres) {
  return {Kind::Arcs, {}, r, from, to, 0, 0, std::move(centres)};
}
// Full circles need no angles, so both stay Zero and drawSteps does not read them for this kind.
DiagramStep circles(int r, Points centres) {
  return {Kind::Circles, {}, r, Angle::Zero, Angle::Zero, 0, 0, std::move(centres)};
}
// Circles that mark where wires join; a circle() of the same size at the
// end of a wire is a terminal.
DiagramStep junctions(int r, Points centres) {
  // The record matches the one circles() makes except for its kind, and that kind alone sends it
  // to drawJunction instead of drawCircle.
  return {Kind::Junctions, {}, r, Angle::Zero, Angle::Zero, 0, 0, std::move(centres)};
}
// The points are read two at a time as separate segments, not as a joined polyline, so the list
// needs an even number of them.
DiagramStep lines(Points ends) {
  return {Kind::Lines, {}, 0, Angle::Zero, Angle::Zero, 0, 0, std::move(ends)};
}
// Row and column are text positions, not pixels like the points of the other steps. The text comes
// first here, while putLabel takes it last.
DiagramStep label(std::string_view text, int row, int column) {
  return {Kind::Label, text, 0, Angle::Zero, Angle::Zero, row, column, {}};
}
// A label written at the text position the previous label left.
DiagramStep labelHere(std::string_view text) {
  return {Kind::LabelHere, text, 0, Angle::Zero, Angle::Zero, 0, 0, {}};
}

// C = 0
const std::vector<DiagramStep>& circuit0() {
  // The list is built on the first call and lives until the program ends, so the returned
  // reference stays valid. Coordinates in different steps have to agree by hand. The top wire
  // starts at x 90 and runs 257 to x 347, where the motor branch begins. The lower wire goes from
  // (160,115) left 70, down 20 and right 140 to (230,135), which is the left edge of the first
  // choke arc: centre 241 less radius 11.
  static const std::vector<DiagramStep> steps = {
      path("bm90,40Nr257D10br35u10br35d10bm82,34r80"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{90, 55}, {90, 65}, {90, 75}, {125, 55}, {125, 65}, {125, 75}, {160, 55}, {160, 65}, {160, 75}}),
      path("bm90,80 d15 nd20 ne7 h7 r14 bm81,96 nr17 g4 bm160,115 l70 d20 r140"),
      path("bm125,80 d15 nd20 ne7 h7 r14 bm116,96 nr17 g4 bm230,127 r65 bd8 r51"),
      path("bm160,80 d15 nd20 ne7 h7 r14 bm151,96 nr17 g4 bm347,40 d32 r9nd5 l18 d5"),
      arcs(11, Angle::Zero, Angle::Pi, {{241, 135}, {262, 135}, {283, 135}}),
      circles(20, {{347, 84}}),
      label("M", 11, 44),
      path("bm338,93 d3 r18 nu3 l9 d39"),
      label("VS1-VS3", 12, 23),
      label("TV", 7, 23),
      label("L", 15, 33),
      arcs(10, Angle::ThreeHalfPi, Angle::HalfPi, {{307, 69}, {307, 79}, {307, 89}, {307, 99}}),
      path("bm307,65 l14 bd38 r14"),
      label("LM", 11, 33),
      junctions(3, {{90, 40}, {125, 40}, {160, 40}, {90, 115}, {125, 115}, {160, 115}}),
      label("Трехфaзнaя  нулевaя  схемa", 3, 15),
  };
  return steps;
}

// C = 1
const std::vector<DiagramStep>& circuit1() {
  // A string that does not open with bm carries on from the pen position left by the string
  // before. One ends by going from (105,115) down 20, right 200 and up 27 to (305,108), and the
  // next starts there with nf7. Putting a step that moves the pen between the two, or reordering
  // them, would displace the second valve symbol.
  static const std::vector<DiagramStep> steps = {
      path("bm160,25 Nr90 D10 br45 u10 r45 d10 bm159,19 r92"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{160, 40}, {160, 50}, {160, 60}, {205, 40}, {205, 50}, {205, 60}, {250, 40}, {250, 50}, {250, 60}}),
      path("bm250,65 nd30 bl45 nd20 bl45 d10 l100 d40 ne7 h7 r14 bm51,115 nr17 g3"),
      path("bm60,115 d20 r290 u27 nf7 g7 r14 h7 nl8 r8 e3 bm350,122 u47 l290"),
      path("bm205,85 l100 d30 ne7 h7 r14 g7 nr8 l8 g3 bm105,115 d20 r200 u27"),
      path("nf7 g7 r14 h7 nl8 r8 e3 bm305,108 u23 l200"),
      circles(25, {{428, 59}}),
      path("bm250,95 l100 d20 ne7 h7 r14 g7 nr8 l8 g3 bm150,115 d20 r110 u27"),
      path("nf7 g7 r14 h7 nl8 r8 e3 bm260,127 u32 l30"),
      junctions(3, {{205, 150}}),
      arcs(11, Angle::Zero, Angle::Pi, {{111, 150}, {132, 150}, {153, 150}, {255, 150}, {276, 150}, {297, 150}}),
      path("bm60,135 d15 r40 bu7 r65 bd7 r79 bu7 r65 bd7 r41 u15"),
      path("bm205,150 d10 r223 u30 bl14 u30 br14 u27 nr10 l10 u3 br20 d3"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{428, 105}, {428, 115}, {428, 125}}),
      junctions(3, {{160, 75}, {205, 85}, {250, 95}, {60, 135}, {105, 135}, {150, 135}, {260, 135}, {305, 135}, {350, 135}}),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{472, 44}, {472, 54}, {472, 64}, {472, 74}}),
      path("bm418,48 u3 r20 d3 u3 l10 u20 l200 bm472,40 r15 bd38 l15"),
      label("TV", 5, 16),
      label("UZ1", 9, 11),
      label("Lур1", 21, 15),
      label("Lдп", 15, 56),
      label("M", 8, 54),
      label("Lур2", 19, 47),
      label("L-M", 9, 62),
      label("UZ2", 9, 42),
      label("Трехфaзнaя нулевaя встречно-пaрaллельнaя схемa", 1, 11),
  };
  return steps;
}

// C = 2
const std::vector<DiagramStep>& circuit2() {
  // Nearly the same steps as circuit1, without the six arcs at y 150, the wiring around them and
  // the labels of those two chokes. The shared point moves up from (205,150) to (205,135), so its
  // lead is 25 long instead of 10 and still meets the bottom wire at y 160. A change to the common
  // part has to be made in both lists.
  static const std::vector<DiagramStep> steps = {
      path("bm160,25 Nr90 D10 br45 u10 r45 d10 bm159,19 r92"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{160, 40}, {160, 50}, {160, 60}, {205, 40}, {205, 50}, {205, 60}, {250, 40}, {250, 50}, {250, 60}}),
      path("bm250,65 nd30 bl45 nd20 bl45 d10 l100 d40 ne7 h7 r14 bm51,115 nr17 g3"),
      path("bm60,115 d20 r290 u27 nf7 g7 r14 h7 nl8 r8 e3 bm350,122 u47 l290"),
      path("bm205,85 l100 d30 ne7 h7 r14 g7 nr8 l8 g3 bm105,115 d20 r200 u27"),
      path("nf7 g7 r14 h7 nl8 r8 e3 bm305,108 u23 l200"),
      circles(25, {{428, 59}}),
      path("bm250,95 l100 d20 ne7 h7 r14 g7 nr8 l8 g3 bm150,115 d20 r110 u27"),
      path("nf7 g7 r14 h7 nl8 r8 e3 bm260,127 u32 l30"),
      junctions(3, {{205, 135}}),
      path("bm205,135 d25 r223 u30 bl14 u30 br14 u27 nr10 l10 u3 br20 d3"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{428, 105}, {428, 115}, {428, 125}}),
      junctions(3, {{160, 75}, {205, 85}, {250, 95}, {60, 135}, {105, 135}, {150, 135}, {260, 135}, {305, 135}, {350, 135}}),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{472, 44}, {472, 54}, {472, 64}, {472, 74}}),
      path("bm418,48 u3 r20 d3 u3 l10 u20 l200 bm472,40 r15 bd38 l15"),
      label("TV", 5, 16),
      label("UZ1", 9, 11),
      label("Lдп", 15, 56),
      label("M", 8, 54),
      label("L-M", 9, 62),
      label("UZ2", 9, 42),
      label("Трехфaзнaя нулевaя встречно-пaрaллельнaя схемa", 1, 11),
  };
  return steps;
}

// C = 3
const std::vector<DiagramStep>& circuit3() {
  // The three supply leads start at y 60 and drop 30, 50 and 70, which puts them on the bridge
  // rows at y 90, 110 and 130, where the junctions are listed. Each row is a chain of strings:
  // from x 110 it runs 35, 180 and 55 to x 380. The lines step holds twelve points, so it gives
  // six short gate strokes.
  static const std::vector<DiagramStep> steps = {
      arcs(16, Angle::HalfPi, Angle::Zero, {{200, 60}, {245, 60}, {290, 60}}),
      path("bm200,60 nr16 br45 nr16 br45 r16"),
      path("bm200,52 nu10 br45 nu10 br45 u10"),
      circles(3, {{200, 42}, {245, 42}, {290, 42}}),
      path("bm200,60 nd30 br45 nd50 br45 d70 bm110,90 nd20 r35 nu4 nd4 m160,86 d8"),
      path("m145,90 r180 nu4 nd4 m342,86 d8 m325,90 r55 d20 l55 nu4 nd4 m342,106"),
      path("d8 m325,110 l180  nu4 nd4 m160,106 d8 m145,110 l35 d20 r35 nu4 nd4"),
      path("m160,126 d8 m145,130 r180 nu4 nd4 m342,126 d8 m325,130 r55 nu20 d33"),
      path("l43 nd5 u5 l10 bd10 r10 bl50 l10 u10 nr10 d5 l63 bu9 l66 bd9 l38 u35"),
      arcs(11, Angle::Zero, Angle::Pi, {{276, 180}, {297, 180}, {318, 180}, {339, 180}}),
      lines({{145, 86}, {137, 83}, {145, 106}, {137, 103}, {145, 126}, {137, 123}, {325, 86}, {317, 83}, {325, 106}, {317, 103}, {325, 126}, {317, 123}}),
      arcs(11, Angle::Zero, Angle::Pi, {{161, 163}, {182, 163}, {203, 163}}),
      path("bm265,180 d10 br85 u10"),
      junctions(3, {{200, 90}, {245, 110}, {290, 130}}),
      circles(22, {{307, 163}}),
      label("M", 21, 39),
      label("L1", 8, 41),
      label("L2", 19, 23),
      label("VS1-VS6", 10, 41),
      label("LM", 23, 29),
      label("~Uc", 5, 32),
      label("Бестрaнсформaторнaя мостовaя схемa", 3, 15),
  };
  return steps;
}

// C = 4
const std::vector<DiagramStep>& circuit4() {
  // Two sets of three rows share the same leads. From y 35 they drop 90, 110 and 130 to y 125, 145
  // and 165, and cross the upper rows at y 65, 85 and 105 on the way, so each lead has two
  // junctions. The rows run from x 60 by 35, 180 and 55 to x 330, which is why the rail junctions
  // sit at those two x values.
  static const std::vector<DiagramStep> steps = {
      arcs(16, Angle::HalfPi, Angle::Zero, {{150, 35}, {195, 35}, {240, 35}}),
      path("bm150,35 nr16 br45 nr16 br45 r16"),
      path("bm150,27 nu10 br45 nu10 br45 u10"),
      circles(3, {{150, 17}, {195, 17}, {240, 17}}),
      path("bm150,35 nd90 br45 nd110 br45 d130 bm60,65 nd20 r35 nu4 nd4 m110,61 d8"),
      path("m95,65 r180 nu4 nd4 m290,61 d8 m275,65 r55 d20 l55 nu4 nd4 m290,81"),
      path("d8 m275,85 l180  nu4 nd4 m110,81 d8 m95,85 l35 d20 r35 nu4 nd4"),
      path("m110,101 d8 m95,105 r180 nu4 nd4 m290,101 d8 m275,105 r55 nu20 d20"),
      path("l40 nu4 nd4 m275,121 d8 m290,125 l180 nu4 nd4 m95,121 d8 m110,125 l50"),
      path("nu20 d20 r50 nu4 nd4 m95,141 d8 m110,145 r180 nu4 nd4 m275,141 d8"),
      path("m290,145 r40 nu20 d20 l40 nu4 nd4 m275,161 d8 m290,165 l180 nu4 nd4"),
      path("m95,161 d8 m110,165 l50 u20 bm440,160 r20 br86 r20 bm370,106 r64"),
      path("bm330,85 r250 d60 l250 bm60,115 r310 br65 r35 u5 nr9 d10 r9 br40 r9"),
      path("u10 l9 bd5 br9 r52"),
      arcs(11, Angle::Zero, Angle::Pi, {{471, 160}, {492, 160}, {513, 160}, {534, 160}, {381, 115}, {402, 115}, {423, 115}}),
      label("M", 15, 63),
      junctions(3, {{150, 65}, {195, 85}, {240, 105}}),
      circles(22, {{499, 115}}),
      junctions(3, {{150, 125}, {195, 145}, {240, 165}}),
      label("UZ2", 19, 4),
      junctions(3, {{60, 65}, {60, 85}, {60, 105}, {60, 125}, {60, 145}, {60, 165}, {330, 65}, {330, 85}, {330, 105}, {330, 125}, {330, 145}, {330, 165}}),
      label("UZ1", 11, 4),
      label("LM", 21, 53),
      label("~Uc", 4, 35),
      label("Бестрaнсформaторнaя мостовaя встречно-пaрaллельнaя схемa", 1, 10),
  };
  return steps;
}

// C = 5
const std::vector<DiagramStep>& circuit5() {
  // Shares its bridge and load strings with circuit3, but the supply comes from windings. The
  // leads therefore start at y 70 and drop 20, 40 and 60, reaching the same rows at y 90, 110 and
  // 130. If the rows move, both lists need the same edit.
  static const std::vector<DiagramStep> steps = {
      path("bm200,30 Nr90 D10 br45 u10 r45 d10 bm199,24 r92"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{200, 45}, {200, 55}, {200, 65}, {245, 45}, {245, 55}, {245, 65}, {290, 45}, {290, 55}, {290, 65}}),
      path("bm200,70 nd20 br45 nd40 br45 d60 bm110,90 nd20 r35 nu4 nd4 m160,86 d8"),
      path("m145,90 r180 nu4 nd4 m342,86 d8 m325,90 r55 d20 l55 nu4 nd4 m342,106"),
      path("d8 m325,110 l180  nu4 nd4 m160,106 d8 m145,110 l35 d20 r35 nu4 nd4"),
      path("m160,126 d8 m145,130 r180 nu4 nd4 m342,126 d8 m325,130 r55 nu20 d33"),
      path("l43 nd5 u5 l10 bd10 r10 bl50 l10 u10 nr10 d5 l63 bu9 l66 bd9 l38 u35"),
      arcs(11, Angle::Zero, Angle::Pi, {{276, 180}, {297, 180}, {318, 180}, {339, 180}}),
      lines({{145, 86}, {137, 83}, {145, 106}, {137, 103}, {145, 126}, {137, 123}, {325, 86}, {317, 83}, {325, 106}, {317, 103}, {325, 126}, {317, 123}}),
      arcs(11, Angle::Zero, Angle::Pi, {{161, 163}, {182, 163}, {203, 163}}),
      path("bm265,180 d10 br85 u10"),
      junctions(3, {{200, 90}, {245, 110}, {290, 130}}),
      circles(22, {{307, 163}}),
      label("M", 21, 39),
      label("TV", 8, 41),
      label("L", 19, 23),
      label("VS1-VS6", 10, 41),
      label("LM", 23, 29),
      label("Трехфaзнaя  мостовaя  схемa", 2, 19),
  };
  return steps;
}

// C = 6
const std::vector<DiagramStep>& circuit6() {
  // The second bridge repeats the first one 300 pixels to the right, windings at x 120 against 420
  // and gate strokes at x 65 against 365, so a move of one usually needs the same move of the
  // other. The leads of the second bridge are split over two strings: the first stops at (465,65),
  // and the next begins with br45 d50 to reach the junction at (510,115).
  static const std::vector<DiagramStep> steps = {
      path("bm120,25 Nr90 D10 br45 u10 r45 d10 bm119,19 r390"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{120, 40}, {120, 50}, {120, 60}, {165, 40}, {165, 50}, {165, 60}, {210, 40}, {210, 50}, {210, 60}}),
      path("bm120,65 nd10 br45 nd30 br45 d50 bm45,75 nd20 r20 nu4 nd4 m80,71 d8"),
      path("m65,75 r180 nu4 nd4 m262,71 d8 m245,75 r40 d20 l40 nu4 nd4 m262,91"),
      path("d8 m245,95 l180  nu4 nd4 m80,91 d8 m65,95 l20 d20 r20 nu4 nd4"),
      path("m80,111 d8 m65,115 r180 nu4 nd4 m262,111 d8 m245,115 r40 nu20"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{420, 40}, {420, 50}, {420, 60}, {465, 40}, {465, 50}, {465, 60}, {510, 40}, {510, 50}, {510, 60}}),
      path("bm420,25 Nr90 D10 br45 u10 r45 d10 bm420,65 nd10 br45 nd30"),
      path("br45 d50 bm345,75 nd20 r20 nu4 nd4 m380,71 d8 m365,75 r180 nu4 nd4"),
      path("m562,71 d8 m545,75 r40 d20 l40 nu4 nd4 m562,91 d8 m545,95 l180 nu4 nd4"),
      path("m380,91 d8 m365,95 l20 d20 r20 nu4 nd4 m380,111 d8 m365,115 r180 nu4"),
      path("nd4 m562,111 d8 m545,115 r60 nu20 bm25,75 nd60 r20 br240 r60 br240 r20"),
      path("d60 bl15 d30 br15 d20 l580 u20 br15 u30 bm315,75 d20 br15 d30 bl15 d17"),
      path("nr10 nl10 bd26 nr10 l10 u4 br20 d4 bu22 u4 l20 d4 br10 bd22 d17"),
      junctions(3, {{120, 75}, {165, 95}, {210, 115}, {420, 75}, {465, 95}, {510, 115}}),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{605, 140}, {605, 150}, {605, 160}}),
      junctions(3, {{315, 75}}),
      arcs(10, Angle::ThreeHalfPi, Angle::HalfPi, {{315, 100}, {315, 110}, {315, 120}}),
      circles(23, {{315, 155}}),
      arcs(10, Angle::ThreeHalfPi, Angle::HalfPi, {{25, 140}, {25, 150}, {25, 160}}),
      junctions(3, {{45, 75}, {45, 95}, {285, 75}, {285, 95}, {345, 75}, {345, 95}, {585, 75}, {585, 95}}),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{360, 140}, {360, 150}, {360, 160}, {360, 170}}),
      path("bm360,130d5 bd40 d5"),
      lines({{65, 71}, {57, 68}, {65, 91}, {57, 88}, {65, 111}, {57, 108}, {245, 71}, {237, 68}, {245, 91}, {237, 88}, {245, 111}, {237, 108}, {365, 71}, {357, 68}, {365, 91}, {357, 88}, {365, 111}, {357, 108}, {545, 71}, {537, 68}, {545, 91}, {537, 88}, {545, 111}, {537, 108}}),
      label("Lyp1", 19, 8),
      label("Lyp2", 19, 69),
      label("UZ1", 8, 32),
      label("UZ2", 8, 69),
      label("Lдp", 16, 36),
      label("L - M", 20, 48),
      label("TV", 4, 66),
      label("M", 20, 40),
      label("Трехфaзнaя мостовaя перекрестнaя схемa выпрямления", 2, 15),
  };
  return steps;
}

// C = 7
const std::vector<DiagramStep>& circuit7() {
  // The wires leave gaps that the choke arcs fill. The upper wire runs from x 330 by 93 to x 423,
  // skips 64 and resumes at x 487. Arcs of radius 11 centred at 434, 455 and 476 span exactly 423
  // to 487. Changing the radius or a centre means changing the 93, 64 and 93 in the path, which
  // have to add up to 250.
  static const std::vector<DiagramStep> steps = {
      path("bm150,20 Nr90 D10 br45 u10 r45 d10 bm149,14 r92"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{150, 35}, {150, 45}, {150, 55}, {195, 35}, {195, 45}, {195, 55}, {240, 35}, {240, 45}, {240, 55}}),
      path("bm150,60 nd65 br45 nd85 br45 d105 bm75,65 nd20 r20 nu4 nd4 m110,61 d8"),
      path("m95,65 r180 nu4 nd4 m290,61 d8 m275,65 r55 d20 l55 nu4 nd4 m290,81"),
      path("d8 m275,85 l180  nu4 nd4 m110,81 d8 m95,85 l20 d20 r20 nu4 nd4"),
      path("m110,101 d8 m95,105 r180 nu4 nd4 m290,101 d8 m275,105 r55 nu20 bd20"),
      path("l40 nu4 nd4 m275,121 d8 m290,125 l180 nu4 nd4 m95,121 d8 m110,125 l35"),
      path("nbu20 d20 r35 nu4 nd4 m95,141 d8 m110,145 r180 nu4 nd4 m275,141 d8"),
      path("m290,145 r40 nu20 d20 l40 nu4 nd4 m275,161 d8 m290,165 l180 nu4 nd4"),
      path("m95,161 d8 m110,165 l35 u20 bm435,95 r20 br86 r20 bm370,123 r64"),
      path("bm330,65 r93 bd8 r64 bu8 r93 d100 l93 bd8 l64 bu8 l93 bm35,115 r335"),
      path("br65 r35 u5 nr9 d10 r9 br40 r9 u10 l9 bd5 br9 r52"),
      path("bm75,65 l40 d10 br15 d30 bl15 d20 br15 d30 bl15 d10 r40"),
      arcs(11, Angle::Pi, Angle::Zero, {{466, 95}, {487, 95}, {508, 95}, {529, 95}}),
      junctions(3, {{35, 115}}),
      arcs(11, Angle::Pi, Angle::Zero, {{381, 115}, {402, 115}, {423, 115}}),
      label("M", 15, 63),
      junctions(3, {{150, 65}, {195, 85}, {240, 105}}),
      circles(22, {{499, 115}}),
      junctions(3, {{150, 125}, {195, 145}, {240, 165}, {75, 65}, {75, 85}, {75, 105}, {75, 125}, {75, 145}, {75, 165}, {330, 65}, {330, 85}, {330, 105}, {330, 125}, {330, 145}, {330, 165}}),
      arcs(11, Angle::Pi, Angle::Zero, {{434, 65}, {455, 65}, {476, 65}, {434, 165}, {455, 165}, {476, 165}}),
      arcs(10, Angle::ThreeHalfPi, Angle::HalfPi, {{35, 80}, {35, 90}, {35, 100}, {35, 130}, {35, 140}, {35, 150}}),
      lines({{94, 61}, {86, 58}, {94, 81}, {86, 78}, {94, 101}, {86, 98}, {274, 61}, {266, 58}, {274, 81}, {266, 78}, {274, 101}, {266, 98}, {118, 132}, {110, 129}, {118, 152}, {110, 149}, {118, 172}, {110, 169}, {298, 132}, {290, 129}, {298, 152}, {290, 149}, {298, 172}, {290, 169}}),
      label("Lyp1", 12, 1),
      label("Lyp2", 18, 1),
      label("UZ2", 18, 44),
      label("UZ1", 7, 38),
      label("Lyp3", 7, 55),
      label("Lyp4", 20, 55),
      label("L - M", 11, 60),
      label("TV", 4, 33),
      label("Lдр", 17, 50),
      label("Трехфaзнaя мостовaя встречно-пaрaллельнaя схемa выпрямления", 2, 5),
  };
  return steps;
}

// C = 8
const std::vector<DiagramStep>& circuit8() {
  // Follows circuit7 without its four outer chokes, so the load frame is a plain rectangle from x
  // 330 to 580 and y 65 to 165, with a junction on its right side at (580,115). The UZ2 label has
  // no position of its own. It is written where the label M at row 15, column 63 left the text
  // position, so a label added between those two steps, or a move of M, would shift it.
  static const std::vector<DiagramStep> steps = {
      path("bm150,20 Nr90 D10 br45 u10 r45 d10 bm149,14 r92"),
      arcs(10, Angle::HalfPi, Angle::ThreeHalfPi, {{150, 35}, {150, 45}, {150, 55}, {195, 35}, {195, 45}, {195, 55}, {240, 35}, {240, 45}, {240, 55}}),
      path("bm150,60 nd65 br45 nd85 br45 d105 bm75,65 nd20 r20 nu4 nd4 m110,61 d8"),
      path("m95,65 r180 nu4 nd4 m290,61 d8 m275,65 r55 d20 l55 nu4 nd4 m290,81"),
      path("d8 m275,85 l180  nu4 nd4 m110,81 d8 m95,85 l20 d20 r20 nu4 nd4"),
      path("m110,101 d8 m95,105 r180 nu4 nd4 m290,101 d8 m275,105 r55 nu20 bd20"),
      path("l40 nu4 nd4 m275,121 d8 m290,125 l180 nu4 nd4 m95,121 d8 m110,125 l35"),
      path("nbu20 d20 r35 nu4 nd4 m95,141 d8 m110,145 r180 nu4 nd4 m275,141 d8"),
      path("m290,145 r40 nu20 d20 l40 nu4 nd4 m275,161 d8 m290,165 l180 nu4 nd4"),
      path("m95,161 d8 m110,165 l35 u20 bm435,95 r20 br86 r20 bm370,123 r64"),
      path("bm330,65 r250 d100 l250 bm35,115 r335"),
      path("br65 r35 u5 nr9 d10 r9 br40 r9 u10 l9 bd5 br9 r52 bm75,65l40d100r40"),
      arcs(11, Angle::Pi, Angle::Zero, {{466, 95}, {487, 95}, {508, 95}, {529, 95}}),
      junctions(3, {{35, 115}}),
      arcs(11, Angle::Pi, Angle::Zero, {{381, 115}, {402, 115}, {423, 115}}),
      label("M", 15, 63),
      junctions(3, {{150, 65}, {195, 85}, {240, 105}}),
      circles(22, {{499, 115}}),
      junctions(3, {{150, 125}, {195, 145}, {240, 165}, {75, 65}, {75, 85}, {75, 105}, {75, 125}, {75, 145}, {75, 165}, {330, 65}, {330, 85}, {330, 105}, {330, 125}, {330, 145}, {330, 165}}),
      lines({{94, 61}, {86, 58}, {94, 81}, {86, 78}, {94, 101}, {86, 98}, {274, 61}, {266, 58}, {274, 81}, {266, 78}, {274, 101}, {266, 98}, {118, 132}, {110, 129}, {118, 152}, {110, 149}, {118, 172}, {110, 169}, {298, 132}, {290, 129}, {298, 152}, {290, 149}, {298, 172}, {290, 169}}),
      labelHere("UZ2"),
      label("UZ1", 7, 38),
      label("Lдр", 17, 50),
      label("L - M", 11, 60),
      label("TV", 4, 33),
      junctions(3, {{580, 115}}),
      label("Трехфaзнaя мостовaя встречно-пaрaллельнaя схемa выпрямления", 2, 5),
  };
  return steps;
}

// Each drawing's steps are made at its first use: a run draws one or two of
// them, and every run, --version too, would otherwise make all nine.
using Steps = const std::vector<DiagramStep>& (*)();
// The index is the circuit number, so the order has to follow the functions' numbers. The table
// needs kCircuitCount entries: with fewer, the rest would be null pointers, which circuitSteps
// would then call.
constexpr Steps kCircuits[kCircuitCount] = {
    circuit0, circuit1, circuit2, circuit3, circuit4, circuit5, circuit6, circuit7, circuit8,
};

// Turns a named angle into radians using the caller's pi, so that arcs depend on the same constant
// the drawing reports. With 3.141583, HalfPi gives about 1.570792 and ThreeHalfPi about 4.712375.
float angleValue(Angle a, float pi) {
  switch (a) {
    case Angle::Zero: return 0.0f;
    case Angle::HalfPi: return pi / 2.0f;
    case Angle::Pi: return pi;
    case Angle::ThreeHalfPi: return 3.0f * pi / 2.0f;
  }
  // Reached only if the value is none of the named angles; the switch has no default.
  return 0.0f;
}

}  // namespace

// Gives a reference to the shared list and builds that list on first use. An index outside 0 to
// kCircuitCount - 1 gives an empty list instead of an error, so drawing it adds nothing.
const std::vector<DiagramStep>& circuitSteps(int circuit) {
  static const std::vector<DiagramStep> kNone;
  // Both branches are const lvalues of the same type, so the conditional yields a reference and no
  // vector is copied. The range test runs before the table is indexed.
  return circuit >= 0 && circuit < kCircuitCount ? kCircuits[circuit]() : kNone;
}

// Replays the steps strictly in list order on one canvas, which carries the pen and text positions
// from step to step. It neither begins nor ends the drawing, so the caller does that around it.
void drawSteps(const std::vector<DiagramStep>& steps, DiagramCanvas& canvas, float pi) {
  for (const DiagramStep& step : steps) {
    // The radius is converted for each step, though only arcs, circles and junctions use it; for
    // the other kinds it is 0.
    const float r = static_cast<float>(step.radius);
    switch (step.kind) {
      // The string is passed on whole and the pen is not reset, which lets a long outline be split
      // over several path steps.
      case Kind::Path:
        canvas.drawPath(step.text);
        break;
      case Kind::Arcs:
        for (const DiagramPoint& c : step.points) {
          canvas.drawArc(static_cast<float>(c.x), static_cast<float>(c.y), r,
                         angleValue(step.from, pi), angleValue(step.to, pi));
        }
        break;
      case Kind::Circles:
        for (const DiagramPoint& c : step.points) {
          canvas.drawCircle(static_cast<float>(c.x), static_cast<float>(c.y), r);
        }
        break;
      case Kind::Junctions:
        for (const DiagramPoint& c : step.points) {
          canvas.drawJunction(static_cast<float>(c.x), static_cast<float>(c.y), r);
        }
        break;
      case Kind::Lines:
        // Takes the points in pairs. Testing i + 1 against the size keeps an empty list out, where
        // size() - 1 would wrap round, and drops a last point without a partner: five points would
        // give two lines.
        for (std::size_t i = 0; i + 1 < step.points.size(); i += 2) {
          const DiagramPoint a = step.points[i], b = step.points[i + 1];
          canvas.drawLine(static_cast<float>(a.x), static_cast<float>(a.y),
                          static_cast<float>(b.x), static_cast<float>(b.y));
        }
        break;
      case Kind::Label:
        canvas.putLabel(step.row, step.column, step.text);
        break;
      // No row or column is passed, so the place depends on the label drawn before this step.
      case Kind::LabelHere:
        canvas.putLabel(step.text);
        break;
    }
  }
}

// Maps the code to a circuit index from 0 to 8, or -1 when there is no such circuit. Because of
// the rounding, 0.5 becomes 1.5, then 2, so circuit 1, and 1.5 becomes 2.5, then 2 as well. At the
// edges, -0.5 rounds to 0 and 8.5 to 10, and both give -1.
int circuitForCode(float code) {
  const float t = nearbyintf(code + 1.0f);  // default rounding: half to even
  // Written as a negated range test so that NaN, which fails every comparison, also ends in -1. It
  // has to come before the cast, since converting a NaN or a float too large for int is undefined.
  if (!(t >= 1.0f && t <= static_cast<float>(kCircuitCount))) return -1;
  return static_cast<int>(t) - 1;
}

// Takes the circuit index, not the code plus one, so the two cases are the lists circuit2 and
// circuit8. Its answer goes to endDrawing when the picture is closed.
bool colourOffAfter(int circuit) { return circuit == 2 || circuit == 8; }

// Wraps the raster in a sink that lives only for this call and hands over to the overload below,
// so both forms draw the same steps and give the same result.
bool drawCircuit(int circuit, Raster& raster) {
  RasterSink sink(raster);
  return drawCircuit(circuit, sink);
}

// Draws from the step lists without console, display or key wait. It returns false for an index
// outside the table and true once all steps are drawn.
bool drawCircuit(int circuit, CanvasSink& sink) {
  DiagramCanvas canvas(sink);
  // Comes before the range check, so a call with a bad index has already begun a drawing on the
  // sink when it returns false.
  canvas.beginDrawing();
  if (circuit < 0 || circuit >= kCircuitCount) return false;
  // Uses the same constant that showCircuitDiagram returns to its caller.
  drawSteps(circuitSteps(circuit), canvas, kDiagramPi);
  return true;
}

std::optional<float> showCircuitDiagram(float C, Console& console, PictureDisplay& pictures) {
  const int circuit = circuitForCode(C);
  // Leaves before the raster and canvas exist, so a code without a circuit does not touch the
  // console or the display.
  if (circuit < 0) return std::nullopt;
  // Declared before the canvas built on it, so it is destroyed after the canvas.
  Raster raster;
  DiagramCanvas canvas(raster, console, pictures);
  // The order from here on is begin, fill the raster, wait for the key, end. drawSteps is not
  // called on this route, so an edit to a circuit's step list changes what drawCircuit produces
  // but not the picture shown here until the ready raster is made again.
  canvas.beginDrawing();
  // The picture drawn ahead: the same pixels, without the drawing's work.
  loadPrebuiltRaster(circuit, raster);
  // Runs after the raster is filled and before the drawing ends, so the finished schematic is what
  // stays up until the key.
  canvas.waitKey();
  canvas.endDrawing(colourOffAfter(circuit));
  // Returned although no arc was computed in this call: it is the value drawCircuit passes to the
  // steps, so the caller gets the same number on either route.
  return kDiagramPi;
}

}  // namespace tpd
