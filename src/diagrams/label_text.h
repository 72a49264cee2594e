// The words of the drawings' labels as text (vector graphics, a title): the
// labels spell Russian with Latin look-alikes in places ("Трехфaзнaя" with a
// Latin a, the subscript of "Lyp1", the c of "~Uc"); the raster draws them
// as they are, but a text that a search is to find gives them as Cyrillic.
#pragma once

#include <string>
#include <string_view>

namespace tpd {

// Every small Latin letter with a Cyrillic look-alike (a c e o p x y) as that
// letter; in the drawings no small Latin letter stands for itself, while the
// capitals are the designations (L, M, TV, UZ, VS, U). Anything else stays.
char32_t labelTextChar(char32_t ch);

// A whole label so, as UTF-8, with runs of blanks made one and none at
// either end (a title).
std::string labelText(std::string_view utf8);

}  // namespace tpd
