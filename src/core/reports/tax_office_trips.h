#pragma once

#include "calc/calc_vehicle.h"
#include "calc/record_figures.h"
#include "calc/trip_breaks.h"
#include "foundation/dates.h"
#include "reports/period_selection.h"
#include "reports/report_lists.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// One row line of the tax-office trip report, put together straight from the
// trip's stored record in Windows-1252: the margin, the date, the trip
// number, both readings, from, to, route and address in their columns, and
// the "Z/P" cell, each as the tax-office list shows it.
class TaxOfficeTripLine {
public:
    // `narrow` is the width of from and to, `wide` that of route and address.
    TaxOfficeTripLine(std::string margin, int narrow, int wide);
    // Adds the line of `record` (`trip` is what it reads as) to `out`, with
    // its CR LF.
    void append(std::string& out, std::string_view record, const TripFigures& trip, std::int32_t tripNumber);
    // The same in two steps, for a caller that makes room for many lines at
    // once: the length of the line of `trip`, then the line written at `out`
    // (room for that length); returns its end.
    std::size_t prepare(const TripFigures& trip);
    char* put(char* out, std::string_view record, const TripFigures& trip, std::int32_t tripNumber);
    // The length of a line with a date of eight characters and a space.
    std::size_t usualLength() const;

private:
    std::size_t lengthAfterDate() const;

    std::string m_margin;
    std::size_t m_narrow = 0, m_wide = 0;
    ListDateTexts m_dateTexts;
    // Trips come by the day: the date text is made again only when it
    // changes, and within a month only its day's digits change.
    void makeDate(const DateRecord& date);
    DateRecord m_lastDate{-1, -1, -1};
    std::string m_date;  // Windows-1252
    char m_dateBytes[16] = {};  // the same, when it fits
    DateRecord m_templateMonth{-1, -1, -1};
    std::size_t m_dayAt = std::string::npos;  // the day's two digits in m_date
    // A trip mostly begins where the one before ended: the reading column
    // written last is copied rather than written again.
    char* putReading(char* out, std::int32_t reading, std::int16_t decimals);
    // The cell of the text field at `at` of `record`, as PutTripTextCell writes it.
    static char* putTextCell(char* out, std::string_view record, std::size_t at, std::size_t width, bool route);
    // The cells putTextCell does not copy whole: empty fields, short texts, the rest.
    static char* putOtherTextCell(char* out, std::string_view record, std::size_t at, std::size_t width,
                                  bool route);
    std::int32_t m_lastReading = -1;
    std::int16_t m_lastDecimals = -1;
    char m_lastReadingText[8] = {};
};

// What a walk over the trip files found besides the lines.
struct TaxOfficeTripWalk {
    std::size_t rows = 0;
    float businessDistance = 0.0f, privateDistance = 0.0f, totalDistance = 0.0f;
    // When asked for: the breaks in the readings.
    std::optional<std::vector<TripBreak>> breaks;
    // The message of a trip file that could not be read, empty when none.
    std::string error;
};

// Takes the first whole pieces of kTripLinesPiece bytes of what `out` holds
// so far, once it holds one and a row; `out` then keeps only the rest. A
// report written to its file as it is made keeps about one piece of it in
// memory, and the file is written piece by piece from its start.
using TripLinesSpill = std::function<void(std::string_view)>;
inline constexpr std::size_t kTripLinesPiece = 64 * 1024;

// The row lines of the tax-office trip report of `period`, added to `out`
// each with its CR LF, and the figures printed below them, in one walk over
// the period's trip files with one file in memory at a time. The lines are
// those of the rows BuildTripList lists, the distances (business, private,
// all) those of TripDistances and the breaks those of FindTripBreaks. A file
// that cannot be read ends the rows as it ends the list. With `spill`, the
// lines (and what `out` held before them) go to it a piece at a time, and
// `out` keeps only what was not spilled yet.
TaxOfficeTripWalk AppendTaxOfficeTripLines(std::string& out, const CalcVehicle& vehicle, const ReportPeriod& period,
                                           TaxOfficeTripLine& line, bool withBreaks,
                                           const TripLinesSpill& spill = nullptr);

}  // namespace odavo
