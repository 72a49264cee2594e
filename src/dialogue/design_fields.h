// The table of the DesignState fields, made from design_fields.def, the one
// list of them: the struct, the design file's names and the document's
// tables all come from it. Header only.
//
// How to use it:
//   for (const FieldInfo& f : designFieldTable())
//     show(f.name, f.symbol, f.meaning, f.unit, state.*f.member);
// f.writes says which stages set the field, and for which circuit codes:
//   f.writtenBy(FieldStage::ConverterEmf, 5)   // set by that stage for C = 5?
//   for (const StageWrite& w : f.writes)       // FieldStage::None ends the list
//     stageName(w.stage), w.circuits           // bit c set: written for C = c
// initialDataTable() gives the 17 initial values in file order (entry,
// review and .DAT order) with the symbols the entry form gives them.
// ToolChoice and PrinterChoice are set by the tools launcher inside the
// stages named; PrinterChoice only when the first answer is 1 (the database).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "dialogue/design_state.h"

namespace tpd {

// The stages that write fields: the main sequence (with its initial-data
// forms, offers and schematic), then the calculation stages in chain order.
enum class FieldStage : std::uint8_t {
  None,
  Sequence,
  ConverterEmf,
  TransformerSizing,
  TransformerSelection,
  Thyristors,
  MotorParameters,
  CurrentLimitingReactor,
  TransformerPhase,
  EqualizingReactor,
  InductanceRequirements,
  SmoothingReactor,
};

// A short Russian name of the stage, for a document's table.
constexpr std::string_view stageName(FieldStage stage) {
  switch (stage) {
    case FieldStage::None: break;
    case FieldStage::Sequence: return "исходные данные и ответы";
    case FieldStage::ConverterEmf: return "э.д.с. преобразователя и падения напряжения";
    case FieldStage::TransformerSizing: return "расчет трансформатора";
    case FieldStage::TransformerSelection: return "выбор трансформатора";
    case FieldStage::Thyristors: return "выбор тиристоров";
    case FieldStage::MotorParameters: return "параметры двигателя";
    case FieldStage::CurrentLimitingReactor: return "токоограничивающий реактор";
    case FieldStage::TransformerPhase: return "параметры фазы трансформатора";
    case FieldStage::EqualizingReactor: return "уравнительный реактор";
    case FieldStage::InductanceRequirements: return "требуемые индуктивности цепи";
    case FieldStage::SmoothingReactor: return "сглаживающий дроссель";
  }
  return {};
}

// A set of circuit codes 0..8, one bit per code.
using CircuitSet = std::uint16_t;
constexpr CircuitSet circuits(std::initializer_list<int> codes) {
  CircuitSet s = 0;
  for (int c : codes) s = static_cast<CircuitSet>(s | (1u << c));
  return s;
}
inline constexpr CircuitSet kAllCircuits = circuits({0, 1, 2, 3, 4, 5, 6, 7, 8});
inline constexpr CircuitSet kMidpointCircuits = circuits({0, 1, 2});
inline constexpr CircuitSet kTransformerlessCircuits = circuits({3, 4});
inline constexpr CircuitSet kTransformerCircuits = circuits({0, 1, 2, 5, 6, 7, 8});
inline constexpr CircuitSet kJointControlCircuits = circuits({1, 6, 7});
inline constexpr CircuitSet kSeparateControlCircuits = circuits({0, 2, 5, 8});

struct StageWrite {
  FieldStage stage = FieldStage::None;
  CircuitSet circuits = 0;
};

struct FieldInfo {
  std::string_view name;      // C++ member, design file key
  float DesignState::*member;
  std::string_view symbol;    // as the dialogue shows it; empty: none
  std::string_view meaning;   // short Russian name
  std::string_view unit;      // in Russian ("В", "Гн"); empty: none
  std::array<StageWrite, 5> writes;  // unused entries are FieldStage::None

  constexpr bool writtenBy(FieldStage stage, int circuit) const {
    for (const StageWrite& w : writes)
      if (w.stage == stage && circuit >= 0 && circuit <= 8 && (w.circuits >> circuit & 1u)) return true;
    return false;
  }
};

namespace field_table {
#define W(stage, set) StageWrite{FieldStage::stage, set}
#define TPD_FIELD(name, symbol, meaning, unit, ...) \
  FieldInfo{#name, &DesignState::name, symbol, meaning, unit, {{__VA_ARGS__}}},
inline constexpr FieldInfo kFields[] = {
#include "dialogue/design_fields.def"
};
#undef TPD_FIELD
#undef W

// The struct holds floats only, one per table row.
static_assert(sizeof(kFields) / sizeof(kFields[0]) * sizeof(float) == sizeof(DesignState));

// The initial data are 17 consecutive rows, starting at U1l.
inline constexpr std::size_t kInitialFirst = 5;
static_assert(kFields[kInitialFirst].name == "U1l" && kFields[kInitialFirst + 16].name == "T");
}  // namespace field_table

inline constexpr std::span<const FieldInfo> designFieldTable() { return field_table::kFields; }

inline constexpr std::span<const FieldInfo, 17> initialDataTable() {
  return std::span<const FieldInfo, 17>(field_table::kFields + field_table::kInitialFirst, 17);
}

}  // namespace tpd
