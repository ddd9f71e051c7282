#pragma once

#include <string>
#include <vector>

namespace odavo {

// What a list view knows of one column when it lays its columns out.
struct ColumnFit {
    int minimum = 0;     // the designed (or stored) width
    int content = 0;     // the width its header and cells need
    bool fixed = false;  // sized by the user: kept as it is
    int required = 0;    // the width of cells that are never cut (a totals row)
};

// The widths of a list's columns for a view `available` wide. The designed
// widths came from another platform's fonts and are kept as the minimum:
// each column that the user did not size gets its content width when that
// is more, and what is left of the view goes to the `stretch` column (-1:
// none). When the content is wider than the view, the widened columns give
// back in proportion to how much they were widened, never below their
// designed width nor below the cells that are never cut (a totals row is
// read whole before a long place name is); the view then scrolls.
std::vector<int> FitColumnWidths(const std::vector<ColumnFit>& columns, int available, int stretch);

// The column that takes the room left: the description or remark column of
// a list, found by its width key; -1 when the list has none.
int StretchColumnOf(const std::vector<std::string>& widthKeys);

}  // namespace odavo
