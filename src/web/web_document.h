// The design document as the page's tpd-report module makes it: the sheets
// of a design file's text, with the inscription typed on the page and,
// when the dialogue's check ran for that variant, the check's section from
// its point texts (web/check_points.h), nothing simulated again. The same
// sheets as tpd-report --svg gives for the design file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/design_document.h"

namespace tpd {

// One A4 SVG text a sheet; none for a text that is no design file.
std::vector<std::string> documentSheets(std::string_view design, const std::vector<std::string>& points,
                                        const DocumentPeople& inscription);

}  // namespace tpd
