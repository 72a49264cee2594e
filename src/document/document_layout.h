// The design document laid out once, for every way it is drawn: its
// blocks in order, where each lands on which sheet, and what the main
// inscription says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "document/design_document.h"
#include "document/layout.h"
#include "document/sheet.h"

namespace tpd {

struct DocumentLayout {
  std::string title, subject;
  ContentBox first{}, others{};
  std::vector<Block> blocks;
  std::vector<std::vector<Placed>> sheets;  // into blocks
  TitleBlock inscription;

  DocumentLayout() = default;
  DocumentLayout(DocumentLayout&&) = default;  // the sheets still point into blocks
  DocumentLayout(const DocumentLayout&) = delete;
  DocumentLayout& operator=(const DocumentLayout&) = delete;
};

DocumentLayout layOutDocument(const DesignState& state, const DocumentContent& content,
                              const DocumentPeople& inscription);

// Sheet `sheet` (from 1): the frame, the inscription and the blocks placed
// on it; `placed` (may be empty) is told of each block after it is drawn.
void drawDocumentSheet(Drawing& d, const DocumentLayout& layout, int sheet,
                       const std::function<void(const Block&, double y)>& placed);

}  // namespace tpd
