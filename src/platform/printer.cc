#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "dialogue/number_format.h"
#include "platform/child_process.h"

namespace tpd {

namespace {

const char kSaveFailed[] = "Результаты не удалось ни распечатать, ни записать в файл";

}  // namespace

SpoolPrinter::SpoolPrinter(std::chrono::milliseconds timeout, std::string folder)
    : timeout_(timeout), folder_(std::move(folder)) {}

void SpoolPrinter::text(std::string_view utf8) { text_ += utf8; }

void SpoolPrinter::number(float value) { text_ += formatNumber(value); }

void SpoolPrinter::lineEnd() { text_ += '\n'; }

std::string SpoolPrinter::close() {
  if (spool()) return {};
  return saveToFile();
}

// Hands the text to `lp` (found on PATH) on its standard input.
bool SpoolPrinter::spool() const { return runChild({"lp", {}, text_}, timeout_); }

// Saves the text under the first free name TPD-REPORT.TXT, TPD-REPORT-2.TXT,
// ...; an existing file is never touched.
std::string SpoolPrinter::saveToFile() const {
  for (int i = 1; i < 1000; ++i) {
    std::string name = i == 1 ? "TPD-REPORT.TXT" : "TPD-REPORT-" + std::to_string(i) + ".TXT";
    std::string path = folder_ + "/" + name;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return kSaveFailed;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < text_.size()) {
      ssize_t n = write(fd, text_.data() + done, text_.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (!(n < 0 && errno == EINTR)) {
        ok = false;
      }
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
      unlink(path.c_str());
      return kSaveFailed;
    }
    return "Принтер недоступен, результаты записаны в файл " + name;
  }
  return kSaveFailed;
}

}  // namespace tpd
