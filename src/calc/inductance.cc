// Inductance requirements of the armature circuit: the maximum control angle
// from the EMF balance at the lowest speed, the ripple inductance, the
// critical inductance of continuous conduction, and for the joint-control
// reversing circuits the kind of equalizing reactor.
#include <cmath>

#include "calc/ask.h"
#include "calc/stages.h"

namespace tpd {

namespace {

// The two entries differ only in the circuit resistance of the EMF balance.
Stage inductanceRequirements(DesignState& s, Console& c, float R) {
  // An undefined angle (CosAmaks above 1 or zero, Edo zero) is carried on in
  // IEEE float and shown marked; nothing here loops on it.
  // The EMF needed at the lowest speed is kept for the report.
  s.Edmin = s.Ke * s.Wmin + s.In * R;
  s.CosAmaks = s.Edmin / s.Edo;
  s.Amaks = atanf(sqrtf(1.0f - s.CosAmaks * s.CosAmaks) / s.CosAmaks);
  c.printLabelled("   максимальный  угол  регулирования ,РАД, Aмакс=", s.Amaks);

  s.IrRipple = askInRange(
      c,
      [&c] {
        c.printLine("   относительная величина пульсаций 1-й гармоники");
        c.printLine("   выпрямленного тока Iр=(2...15)%");
      },
      "   Введите в % Iр=", 2.0f, 15.0f);

  s.nPulse = isMidpoint(s) ? 3.0f : 6.0f;
  const float t = sinf(s.Amaks) / cosf(s.Amaks);
  const float cosA = cosf(s.Amaks);
  s.U1g = sqrtf(s.nPulse * s.nPulse * (t * t) + 1.0f) / (s.nPulse * s.nPulse - 1.0f) *
          1.41f * cosA;
  s.Lpr = 100.0f / (s.In * s.nPulse * s.IrRipple * s.fs * 6.28f) * s.U1g * s.Edo;
  const float L0 = sinf(s.Amaks) / (s.Ismin * s.fs * 6.28f) * s.Edo;
  s.Lkr = isMidpoint(s) ? L0 * 0.3949903f : L0 * 0.09463328f;
  if (s.Lkr > s.Lpr) s.Lpr = s.Lkr;

  c.printLabelled("Предельно необх.значение индуктивности силовой цепи,Гн,  Lпр=", s.Lpr);
  c.printLabelled("Критическая индуктивность силовой цепи,Гн,  Lкр=", s.Lkr);
  c.printLine();

  if (!isJointControl(s)) return {runSmoothingReactor};
  // Answer 2 (a non-saturating reactor) is taken for circuit 6 as for 1 and
  // 7; the smoothing reactor then counts its inductance in the load circuit.
  s.SatAnswer = askChoice(c, {}, "Уравн.реактор насыщающийся (1),нет (2)", {1.0f, 2.0f});
  if (s.SatAnswer == 1.0f) c.printLine();
  return {runSmoothingReactor};
}

}  // namespace

Stage runInductanceRequirementsTransformerless(DesignState& s, StagePorts p) {
  return inductanceRequirements(s, p.console, s.Ra1);
}

Stage runInductanceRequirements(DesignState& s, StagePorts p) {
  return inductanceRequirements(s, p.console, s.Ra);
}

}  // namespace tpd
