#include "platform/stream.h"

#include "dialogue/program_end.h"
#include "platform/picture.h"
#include "platform/signals.h"

namespace tpd {

Key StreamKeys::readKey() {
  throwIfSignalled();
  try {
    return script_.readKey();
  } catch (const ProgramEnd&) {
    throwIfSignalled();
    throw;
  }
}

void StreamPictures::show(const Raster& raster) {
  for (const std::string& line : renderRasterAsText(raster)) out_ << line << '\n';
  out_.flush();
}

}  // namespace tpd
