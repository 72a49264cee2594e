// A table of the document as blocks of the flow: its title above it
// ("Таблица N — …"), the header, and a block per row; the header comes
// again under "Продолжение таблицы N" on each further sheet. Text in DejaVu
// Sans, wrapped within its column.
#pragma once

#include <string>
#include <vector>

#include "document/layout.h"

namespace tpd {

struct TableColumn {
  std::string title;
  double share;  // of the table's width
  bool right = false;  // aligned to the right (figures)
};

struct TableRow {
  std::vector<std::string> cells;
  bool group = false;  // a heading row: its first cell across the table, bold
};

// The table is `width` wide.
void addTable(std::vector<Block>& blocks, int number, const std::string& title,
              const std::vector<TableColumn>& columns, const std::vector<TableRow>& rows, double width);

}  // namespace tpd
