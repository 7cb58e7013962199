// Rows of text in aligned columns, the first row a heading.
#pragma once

#include <string>
#include <vector>

namespace veltrix::cli {

using TableRow = std::vector<std::string>;

// Columns two spaces apart, the last one not padded; every line ends in a new line.
std::string TextTable(const std::vector<TableRow>& rows);

}  // namespace veltrix::cli
