#include "app/document_program.h"

#include <chrono>
#include <vector>

#include "app/companion.h"
#include "app/scratch_folder.h"
#include "datafile/design_file.h"
#include "ports/files.h"
#include "verify/circuit.h"

namespace tpd {

namespace {

// The document with the simulation check takes a few seconds.
constexpr std::chrono::seconds kTimeout{120};

}  // namespace

AddedLine writeDesignDocument(const DesignState& state, const std::string& pdfPath, bool check, Files& files,
                              CompanionPrograms& programs, const DocumentInscription& inscription) {
  const std::string failed = "Документ не удалось записать в файл " + pdfPath;
  // A design that makes no circuit is refused by the check; said here in
  // the dialogue's words, it names no file that is gone by the time it is
  // read.
  if (check) {
    const CircuitOrError circuit = circuitFromDesign(state);
    if (!circuit.circuit) return {failed + " (проверка моделированием невозможна: " + circuit.russianError + ")", true};
  }
  ScratchFolder folder(files);
  if (!folder) return {failed + " (нет временной папки: " + folder.reason() + ")", true};
  const std::string designPath = folder.file("design.json");
  std::string reason;
  if (!files.replace(designPath, encodeDesign(state, designDate()), &reason))
    return {failed + " (" + folder.writeFailure(reason) + ")", true};

  // "--": a name that begins with a minus is a file name, not an option.
  std::vector<std::string> args = {"--", designPath, pdfPath};
  if (check) args.insert(args.begin(), "--verify");
  // "--name=value": a value that begins with a minus stays a value.
  const std::pair<const char*, const std::string*> cells[] = {{"designation", &inscription.designation},
                                                              {"organization", &inscription.organization},
                                                              {"author", &inscription.author},
                                                              {"checker", &inscription.checker}};
  for (const auto& [name, text] : cells)
    if (!text->empty()) args.insert(args.begin(), std::string("--") + name + "=" + *text);
  const CompanionOutcome outcome = runCompanion(programs, {"tpd-report", args, kTimeout});
  if (outcome.ok) return {"Документ записан в файл " + pdfPath};
  return {failed + " (" + outcome.failure + ")", true};
}

}  // namespace tpd
