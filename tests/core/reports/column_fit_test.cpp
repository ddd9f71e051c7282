/*
 * Checks two column-layout helpers against fixed tables. FitColumnWidths turns per-column designed
 * width, content width, user-sized flag and optional totals width into final widths for a view
 * width and stretch column. StretchColumnOf picks the stretch column from column names.
 */
#include "reports/column_fit.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

// One layout case: stretch is a column index, or -1 for none, and expected holds the widths in
// column order.
struct FitCase {
    const char* name;
    std::vector<ColumnFit> columns;
    int available;
    int stretch;
    std::vector<int> expected;
};

// Trace of the proportional case: the designs 50, 50 and 100 sum to 200, leaving 80 of the 280 for
// widening. The extras of 100 and 40 share that 80 as 57 and 23, giving 107, 73 and 100.
const FitCase kCases[] = {
    {"content wider than designed widens; the rest goes to the stretch column",
     {{60, 50, false}, {100, 180, false}, {80, 60, false}}, 500, 1, {60, 360, 80}},
    {"no stretch column: the rest stays empty", {{60, 90, false}, {100, 80, false}}, 500, -1, {90, 100}},
    {"a column the user sized keeps its width, even narrower than its content",
     {{40, 90, true}, {100, 80, false}}, 300, 1, {40, 260}},
    {"a user-sized stretch column takes nothing more", {{60, 60, false}, {100, 80, true}}, 400, 1, {60, 100}},
    {"too narrow: widened columns give back in proportion, not below the design",
     {{50, 150, false}, {50, 90, false}, {100, 100, false}}, 280, 2, {107, 73, 100}},
    {"far too narrow: every column at its designed width", {{50, 150, false}, {50, 90, false}}, 60, 0, {50, 50}},
    {"exactly fitting content", {{50, 70, false}, {50, 30, false}}, 120, 1, {70, 50}},
    {"too narrow: a totals cell keeps its whole width, the long names give back",
     {{50, 200, false, 0}, {40, 80, false, 80}, {60, 110, false, 100}}, 300, -1, {115, 80, 105}},
    {"a totals cell wider than the design keeps the design as it is",
     {{50, 200, false, 0}, {90, 90, false, 30}}, 150, -1, {60, 90}},
};

TEST(ColumnFit, DesignedWidthsAreTheMinimumAndTheViewIsFilled)
{
    for (const FitCase& c : kCases) {
        // Labels a failing expectation with the case name, since all cases share one loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitColumnWidths(c.columns, c.available, c.stretch), c.expected);
    }
}

TEST(ColumnFit, TheDescriptionOrRemarkColumnStretches)
{
    EXPECT_EQ(StretchColumnOf({"colReportMaintDate", "colReportMaintDescription", "colReportMaintCosts"}), 1);
    EXPECT_EQ(StretchColumnOf({"colReportFuelDate", "colReportFuelPlaats", "colReportFuelOpm"}), 2);
    // A remarks column wins over a route column here, while in the next set the route column
    // stretches because there is no remarks column.
    EXPECT_EQ(StretchColumnOf({"colReportKmSpecFromDetails", "colReportKmSpecRouteDetails",
                               "colReportKmSpecRemarksDetails"}),
              2);
    EXPECT_EQ(StretchColumnOf({"colReportKmSpecFromBD", "colReportKmSpecRouteBD", "colReportKmSpecAddressBD"}), 1);
    EXPECT_EQ(StretchColumnOf({"colA", "colB"}), -1);
}

}  // namespace
}  // namespace odavo
