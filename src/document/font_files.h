// Where the document's typefaces are: the DejaVu files of TPD_FONT_DIR,
// read by path so that no font configuration is parsed.
#pragma once

#include <string>

#include "document/font_metrics.h"

namespace tpd {

std::string fontFilePath(Font font);
// The face's PostScript name, as a PDF names it.
const char* fontPostScriptName(Font font);

}  // namespace tpd
