/*
 * Builds the document's tables from the field descriptions and the values in a DesignState. Each
 * quantity becomes a row of name, symbol, value and unit through quantityRow. initialDataRows
 * keeps the order of its field table, while resultRows sorts the reported quantities under the
 * stage that gives them their final value for the chosen circuit, and then puts a heading before
 * each stage's rows.
 */
#include "document/design_tables.h"

#include <map>

#include "diagrams/drawings.h"
#include "dialogue/design_fields.h"
#include "dialogue/number_format.h"
#include "report/report.h"

namespace tpd {

namespace {

// Null when no field description has this member; resultRows then leaves the quantity out.
const FieldInfo* fieldOf(float DesignState::*member) {
  for (const FieldInfo& f : designFieldTable())
    if (f.member == member) return &f;
  return nullptr;
}

const char* stageTitle(FieldStage stage) {
  switch (stage) {
    case FieldStage::ConverterEmf: return "Э.д.с. преобразователя и падения напряжения";
    case FieldStage::TransformerSizing: return "Расчет трансформатора";
    case FieldStage::TransformerSelection: return "Выбранный трансформатор";
    case FieldStage::Thyristors: return "Тиристоры";
    case FieldStage::MotorParameters: return "Цепь двигателя";
    case FieldStage::CurrentLimitingReactor: return "Токоограничивающий реактор";
    case FieldStage::TransformerPhase: return "Параметры фазы трансформатора";
    case FieldStage::EqualizingReactor: return "Уравнительный реактор";
    case FieldStage::InductanceRequirements: return "Индуктивности цепи";
    case FieldStage::SmoothingReactor: return "Сглаживающий дроссель";
    case FieldStage::None:
    case FieldStage::Sequence: break;
  }
  return "";
}

TableRow quantityRow(const FieldInfo& f, float value) {
  return {{std::string(f.meaning), std::string(f.symbol), tableValue(value), std::string(f.unit)}};
}

}  // namespace

std::string tableValue(float value) {
  std::string s = formatNumber(value);
  const std::size_t from = s.find_first_not_of(' ');
  // A value printed as blanks alone gives an empty cell.
  if (from == std::string::npos) return {};
  s.erase(0, from);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<TableRow> initialDataRows(const DesignState& state) {
  std::vector<TableRow> rows;
  for (const FieldInfo& f : initialDataTable()) rows.push_back(quantityRow(f, state.*f.member));
  return rows;
}

std::vector<TableRow> resultRows(const DesignState& state) {
  const int circuit = circuitForCode(state.C);
  // By stage in the chain's order; within a stage in the report's order.
  std::map<FieldStage, std::vector<TableRow>> byStage;
  for (float DesignState::*member : reportedFields()) {
    const FieldInfo* f = fieldOf(member);
    if (!f) continue;
    // The last stage that writes it for the circuit gives its final value.
    FieldStage stage = FieldStage::None;
    // Later matches overwrite earlier ones, so the order of `writes` decides: a quantity written
    // by two stages for this circuit is listed once, under the second. Stages up to Sequence do
    // not count.
    for (const StageWrite& w : f->writes)
      if (w.stage > FieldStage::Sequence && f->writtenBy(w.stage, circuit)) stage = w.stage;
    if (stage == FieldStage::None) continue;
    std::vector<TableRow>& rows = byStage[stage];
    bool listed = false;
    // Two members may share name and symbol; under one stage the first reported one is shown and
    // the other dropped.
    for (const TableRow& r : rows) listed = listed || (r.cells[1] == f->symbol && r.cells[0] == f->meaning);
    if (!listed) rows.push_back(quantityRow(*f, state.*member));
  }
  std::vector<TableRow> rows;
  // The map iterates by the enumerators' order, so reordering FieldStage would reorder the
  // document's stages. A stage without quantities has no entry and thus no heading.
  for (const auto& [stage, quantities] : byStage) {
    rows.push_back({{stageTitle(stage)}, true});
    rows.insert(rows.end(), quantities.begin(), quantities.end());
  }
  return rows;
}

}  // namespace tpd
