// The one number format of screen, printer and data file, and the parser of
// typed numbers.
#pragma once

#include <string>
#include <string_view>

namespace tpd {

// A value as shown: "-" or " " in front, up to 7 significant digits in fixed
// or exponent notation, one trailing blank ("380" -> " 380 ", 0.5 -> " .5 ").
// Works from the exact decimal value of the float and rounds half up on the
// first dropped digit. A value that is not finite is shown as a marked text
// in the same frame: " ∞ ", "-∞ ", " НЕОПР. ".
std::string formatNumber(float value);

enum class ParseResult { Ok, Bad, Overflow };

// One number with optional blanks around it: optional sign, digits with an
// optional point, optional exponent (E or e, optional sign). An empty or
// all-blank text is 0. The value is the nearest float; a value too large for a
// float is Overflow.
ParseResult parseNumber(std::string_view text, float& value);

}  // namespace tpd
