// The design file: the whole DesignState as one JSON object, each field
// under its own name as a number that reads back as the same float.
//   {"format": "tpd-design", "version": 1, "date": "2024-05-31",
//    "fields": {"C": 5.0, ...}}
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

// The day the design was finished, "YYYY-MM-DD": today, or TPD_DATE when
// it holds such a day (for tests).
std::string designDate();

// The file text; `date` (designDate()) is written when given. A non-finite
// field is written as the string "inf", "-inf" or "nan", which reads back
// as the same value.
std::string encodeDesign(const DesignState& s, std::string_view date = {});

struct DecodedDesign {
  std::optional<DesignState> state;
  std::string error;  // one line naming what is wrong when state is empty
  std::optional<std::string> date;  // "YYYY-MM-DD", when the file has one
};

// Reads a design file in time linear in its length, stopping at the first
// thing that does not belong: malformed JSON, another format or version, a
// key other than "format", "version", "date" and "fields", a field name
// that is no design field or comes twice, a missing field, a value that is
// no number (nor "inf", "-inf", "nan"; null, as older files have it, reads
// as NaN), a number beyond a float, a circuit code other than 0 to 8, a
// value nested deeper than the file's two levels. A refusal quotes at most
// a short piece of the file.
DecodedDesign decodeDesign(std::string_view text);

}  // namespace tpd
