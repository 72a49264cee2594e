// The character set the terminal is written in. The locale says what the
// terminal expects; a locale of plain ASCII (C, POSIX: servers reached over
// SSH) cannot show the Cyrillic dialogue, and the terminal is almost always
// UTF-8 then, so UTF-8 is used. A Cyrillic 8-bit set is written as it is.
#pragma once

#include <string>
#include <string_view>

namespace tpd {

enum class Charset { Ascii, Utf8, Cyrillic8, Other };

Charset classifyCodeset(std::string_view codeset);  // nl_langinfo(CODESET) names

// Sets LC_CTYPE from the environment, C.UTF-8 in place of an ASCII one, and
// says which set the terminal gets.
Charset useTerminalLocale();

// Bytes typed in the locale's 8-bit set as UTF-8 (what the key reader
// takes); unchanged unless the locale is of an 8-bit set other than ASCII.
std::string localeBytesToUtf8(std::string_view bytes);

// The character as the terminal can show it in the locale's set: itself,
// or a near ASCII stand-in (braille dots of a text schematic by where they
// lie, anything else '?').
char32_t showable(char32_t ch);

// showable() for a cell of the screen, which is one column: a character the
// terminal shows wider (full-width forms, CJK) or with no width (combining,
// zero-width) is the replacement character (or '?' where the set lacks it).
char32_t showableInCell(char32_t ch);

// Lines written to the terminal outside the screen (the notices and errors
// after it closed): controls (C0 but the line end, DEL, C1) as '?', so that a
// file name cannot move the cursor or clear the terminal, and each character
// as showable() makes it, in the locale's set.
std::string terminalLine(std::string_view utf8);

}  // namespace tpd
