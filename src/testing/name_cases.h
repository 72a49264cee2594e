// The file-name cases every edition must answer alike: the folder (the
// terminal and the stream) and the browser's storage (the page) both keep
// the rules of dialogue/file_names.h; their tests run this one table.
#pragma once

#include <string>
#include <vector>

namespace tpd::testing {

// Stored names, then what a typed name finds among them.
inline const std::vector<std::string> kStoredNames = {"ДАННЫЕ.DAT", "Motor5.DAT", "twin.DAT", "TWIN.DAT",
                                                      "ёлка.DAT"};

struct LookupCase {
  const char* name;
  std::string typed;
  std::string found;  // empty: none is taken
};

inline const std::vector<LookupCase> kLookupCases = {
    {"Exact", "Motor5.DAT", "Motor5.DAT"},
    {"LatinFolded", "MOTOR5.dat", "Motor5.DAT"},
    {"CyrillicFolded", "данные.DAT", "ДАННЫЕ.DAT"},
    {"YoFolded", "ЁЛКА.DAT", "ёлка.DAT"},
    {"TwoAlikeNeitherTaken", "Twin.DAT", ""},
    {"NotThere", "other.DAT", ""},
};

// Names a save may or may not give the file (the last part of a path where
// the files have folders).
struct SaveCase {
  const char* name;
  std::string entry;
  bool fits;
};

inline const std::vector<SaveCase> kSaveCases = {
    {"Plain", "MOTOR.DAT", true},
    {"Cyrillic", "ДВИГАТЕЛЬ.DAT", true},
    {"LongestEntry", std::string(251, 'a') + ".DAT", true},
    {"OneByteTooLong", std::string(252, 'a') + ".DAT", false},
    {"CyrillicTooLong", std::string("Ж") + std::string(250, 'a') + ".DAT", false},
    {"NothingBeforeTheExtension", "", false},
};

}  // namespace tpd::testing
