/*
 * Builds aligned text in two passes: first each column's width becomes its longest cell over all
 * rows, then every cell but a row's last is padded to that width.
 */
#include "cli/TextTable.h"

#include <algorithm>

namespace veltrix::cli {

std::string TextTable(const std::vector<TableRow>& rows) {
    std::vector<size_t> widths;
    for (const TableRow& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], row[column].size());
        }
    }
    std::string text;
    for (const TableRow& row : rows) {
        std::string line;
        for (size_t column = 0; column < row.size(); ++column) {
            line += row[column];
            if (column + 1 < row.size()) {
                // With a column width of 5, a cell "ab" gets 5 spaces: 3 to fill the width and 2
                // as the gap.
                line.append(widths[column] - row[column].size() + 2, ' ');
            }
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace veltrix::cli
