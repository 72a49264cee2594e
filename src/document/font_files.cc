/*
 * Turns a Font into its file's path or its PostScript name through one table indexed by the enum's
 * value.
 */
#include "document/font_files.h"

#ifndef TPD_FONT_DIR
#define TPD_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace tpd {

namespace {

struct FaceFile {
  const char* file;
  const char* name;
};

// The rows must keep the order of Font's enumerators, as the index is not checked.
constexpr FaceFile kFiles[] = {
    {"DejaVuSans.ttf", "DejaVuSans"},
    {"DejaVuSans-Bold.ttf", "DejaVuSans-Bold"},
    {"DejaVuSansMono.ttf", "DejaVuSansMono"},
    {"DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Bold"},
};

}  // namespace

std::string fontFilePath(Font font) {
  return std::string(TPD_FONT_DIR) + "/" + kFiles[static_cast<int>(font)].file;
}

const char* fontPostScriptName(Font font) { return kFiles[static_cast<int>(font)].name; }

}  // namespace tpd
