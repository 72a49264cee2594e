// The design file: the whole DesignState as one JSON object, each field
// under its own name as a number that reads back as the same float.
//   {"format": "tpd-design", "version": 1, "fields": {"C": 5.0, ...}}
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialogue/design_fields.h"

namespace tpd {

using DesignField = FieldInfo;

// Every field of DesignState, in declaration order: the file's keys.
inline std::span<const DesignField> designFields() { return designFieldTable(); }

// The file text. A non-finite field is written as null, so reading the
// file back names it instead of taking a wrong number.
std::string encodeDesign(const DesignState& s);

struct DecodedDesign {
  std::optional<DesignState> state;
  std::string error;  // one line naming what is wrong when state is empty
};

// Reads a design file; refuses malformed JSON, another format or version,
// a missing field and a value that is not a finite float.
DecodedDesign decodeDesign(std::string_view text);

}  // namespace tpd
