/*
 * Lays out a list view's columns. FitColumnWidths starts each column at its designed width,
 * widened to its content unless the user sized it, and gives any spare room to the stretch column.
 * When the sum is wider than the view, it shrinks the widened columns in proportion to their
 * widening, down to a per-column floor. StretchColumnOf picks the stretch column by how its width
 * key ends.
 */
#include "reports/column_fit.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace odavo {

std::vector<int> FitColumnWidths(const std::vector<ColumnFit>& columns, int available, int stretch)
{
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const ColumnFit& c : columns)
        widths.push_back(c.fixed ? c.minimum : std::max(c.minimum, c.content));

    const long long total = std::accumulate(widths.begin(), widths.end(), 0LL);
    if (total <= available) {
        // A stretch index out of range, or one pointing at a fixed column, gets nothing, and the
        // spare pixels stay unused.
        if (stretch >= 0 && stretch < static_cast<int>(columns.size()) && !columns[static_cast<std::size_t>(stretch)].fixed)
            widths[static_cast<std::size_t>(stretch)] += static_cast<int>(available - total);
        return widths;
    }

    // How far each column may give back: a user's width not at all.
    std::vector<int> floor;
    floor.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        floor.push_back(columns[i].fixed ? widths[i]
                                         : std::min(widths[i], std::max(columns[i].minimum, columns[i].required)));
    long long widened = 0;
    for (std::size_t i = 0; i < columns.size(); ++i)
        widened += widths[i] - floor[i];
    // No column was widened, so there is nothing to give back; the widths stand and the view
    // scrolls.
    if (widened <= 0)
        return widths;
    // Example: widths 130 and 140, floors 100 and 100, total 270, available 240. Widened is 70 and
    // giveBack is 30. The shares are 30*30/70 = 12 and 40*30/70 = 17, so given is 29. The loop
    // below takes the last pixel from the first column, giving 117 and 123.
    const long long giveBack = std::min(total - available, widened);
    long long given = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const long long extra = widths[i] - floor[i];
        const long long share = extra * giveBack / widened;
        widths[i] -= static_cast<int>(share);
        given += share;
    }
    // Whole pixels: the rounding rest comes off the first widened columns.
    for (std::size_t i = 0; i < columns.size() && given < giveBack; ++i) {
        if (widths[i] > floor[i]) {
            --widths[i];
            ++given;
        }
    }
    return widths;
}

int StretchColumnOf(const std::vector<std::string>& widthKeys)
{
    // In order of preference: what a user writes most text into.
    constexpr std::string_view kEndings[] = {"Description", "RemarksDetails", "Opm", "RouteBD"};
    // The outer loop runs over the endings, so an earlier ending wins over an earlier column
    // position.
    for (std::string_view ending : kEndings) {
        for (std::size_t i = 0; i < widthKeys.size(); ++i) {
            const std::string_view key = widthKeys[i];
            if (key.size() >= ending.size() && key.substr(key.size() - ending.size()) == ending)
                return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace odavo
