#include "platform/document_program.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "datafile/design_file.h"
#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/signals.h"

namespace tpd {

namespace {

// The document with the simulation check takes a few seconds.
constexpr std::chrono::seconds kTimeout{120};

}  // namespace

std::string reportProgram() { return programBeside("tpd-report"); }

std::string writeDesignDocument(const DesignState& state, const std::string& pdfPath, bool check) {
  const std::string failed = "Документ не удалось записать в файл " + pdfPath;
  std::string designPath = temporaryFolder() + "/tpd-design-XXXXXX";
  const int designFd = mkostemp(designPath.data(), O_CLOEXEC);
  if (designFd < 0) return failed + ": " + std::strerror(errno);
  ::close(designFd);
  std::string reason;
  if (!replaceFile(designPath, encodeDesign(state, designDate()), &reason)) {
    ::unlink(designPath.c_str());
    return failed + ": " + reason;
  }

  const int errors = memfd_create("tpd-report-errors", MFD_CLOEXEC);
  // "--": a name that begins with a minus is a file name, not an option.
  std::vector<std::string> args = {"--", designPath, pdfPath};
  if (check) args.insert(args.begin(), "--verify");
  const bool ok = runChild({reportProgram(), args, {}, errors}, kTimeout);
  const std::string message = errors >= 0 ? firstLine(errors) : std::string();
  if (errors >= 0) ::close(errors);
  ::unlink(designPath.c_str());
  throwIfSignalled();  // a signal during the wait ends the program as anywhere else
  if (ok) return "Документ записан в файл " + pdfPath;
  return message.empty() ? failed : failed + " (" + message + ")";
}

}  // namespace tpd
