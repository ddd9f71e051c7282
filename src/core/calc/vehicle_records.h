#pragma once

#include "calc/calc_vehicle.h"
#include "calc/record_figures.h"
#include "foundation/atomic_file.h"
#include "foundation/dates.h"
#include "store/book_value_record.h"
#include "store/interest_record.h"
#include "store/periodic_cost_record.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace odavo {

// The records of one file as the calculations see them. A missing file holds
// no records; `failed` is set when the file exists but could not be read.
template <typename Record>
struct LoadedRecords {
    bool exists = false;
    bool failed = false;
    std::filesystem::path file;
    std::vector<Record> records;
    // The file as read, for a caller that shows more of a record than the
    // figures hold; only kept when the object was asked to keep it.
    std::shared_ptr<const FileBytes> bytes;
};

// The span of days of a record that spreads an amount over it (a periodic
// cost, an interest record, a book value).
struct RecordSpan {
    bool usable = false;  // both dates are calendar dates
    DateRecord from{}, to{};
    std::int32_t firstDay = 0, lastDay = 0;  // DayNumber of from and to

    // Whether the span has a day in [beginDay, endDay]. Where it has none,
    // its share of that interval is nought (DayShare, MonthShare).
    bool meets(std::int32_t beginDay, std::int32_t endDay) const
    {
        return lastDay >= beginDay && endDay >= firstDay && endDay >= beginDay && lastDay >= firstDay;
    }
};

// The span of a periodic cost's stored dates; not usable when one of them
// cannot be read or is no calendar date.
RecordSpan PeriodicCostSpan(const PeriodicCostRecord& record);

// The record files of one vehicle, each read at most once: the first request
// for a file reads it, later requests get the same records. One object serves
// one calculation or one build of a report; it is never kept beyond that, so
// a change on disk is seen by the next build. File names are matched without
// regard to letter case.
class VehicleRecords {
public:
    // Keep: every file read keeps its bytes. KeepLatest: only the file read
    // last does, for a walk that looks at each file's bytes once: a year of
    // trip files is megabytes, one file stays in the processor's cache.
    enum class Bytes { Drop, Keep, KeepLatest };
    explicit VehicleRecords(CalcVehicle vehicle, Bytes bytes = Bytes::Drop);
    // One object per build: never copied, so the file that keeps its bytes
    // last is always one of its own.
    VehicleRecords(const VehicleRecords&) = delete;
    VehicleRecords& operator=(const VehicleRecords&) = delete;

    const CalcVehicle& vehicle() const { return m_vehicle; }

    // Monthly files; month 1..12 and a four-digit year.
    const LoadedRecords<FuelFigures>& fuel(int month, int year);
    const LoadedRecords<MaintenanceFigures>& maintenance(int month, int year);
    const LoadedRecords<OtherCostFigures>& otherCosts(int month, int year);
    const LoadedRecords<TripFigures>& trips(int month, int year);
    // A monthly trip file as trips() loads it, but with its figures not read
    // yet when the bytes are kept: a list that shows a screenful of a year's
    // trips needs no more than their dates. `records` stays empty until
    // trips() asks for the same month, which reads them from these bytes.
    const LoadedRecords<TripFigures>& tripFile(int month, int year);
    // The same for a caller that reads the trips of the bytes itself as it
    // goes, also when only the latest file keeps its bytes (they are then
    // there until the next file is read); trips() of that month later reads
    // the file again once they are gone. Without bytes kept at all it is
    // trips(): `records` holds the figures and `bytes` nothing.
    const LoadedRecords<TripFigures>& tripBytes(int month, int year);

    // "PERIODK.DTB", "rente.dtb", "BKW.DTB".
    const LoadedRecords<PeriodicCostRecord>& periodicCosts();
    const LoadedRecords<InterestRecord>& interest();
    const LoadedRecords<BookValueRecord>& bookValues();

    // The spans of the records of those three files, in file order, worked
    // out once: every interval of a graph or a table of months asks about
    // every record, and most of them lie outside it.
    const std::vector<RecordSpan>& periodicCostSpans();
    const std::vector<RecordSpan>& interestSpans();
    const std::vector<RecordSpan>& bookValueSpans();

    // How many files were read from disk so far (missing files not counted).
    int filesRead() const { return m_filesRead; }

private:
    template <typename Record>
    using MonthCache = std::unordered_map<int, LoadedRecords<Record>>;

    template <typename Record, typename Reader>
    const LoadedRecords<Record>& month(MonthCache<Record>& cache, std::string_view extension, int month, int year,
                                       std::size_t recordLength, Reader reader, bool readRecords = true);
    template <typename Record, typename Reader>
    void load(LoadedRecords<Record>& into, const std::string& name, std::size_t recordLength, Reader reader,
              bool readRecords = true);

    std::optional<std::filesystem::path> findFileIgnoringCase(const std::string& name);

    CalcVehicle m_vehicle;
    Bytes m_keepBytes = Bytes::Drop;
    std::shared_ptr<const FileBytes>* m_latestBytes = nullptr;
    bool m_listed = false;
    std::unordered_map<std::string, std::string> m_foldedNames;  // lower-case name -> name
    int m_filesRead = 0;

    MonthCache<FuelFigures> m_fuel;
    MonthCache<MaintenanceFigures> m_maintenance;
    MonthCache<OtherCostFigures> m_otherCosts;
    MonthCache<TripFigures> m_trips;
    // Months of m_trips loaded by tripFile() whose figures are still unread.
    std::unordered_set<int> m_tripFiguresUnread;
    std::optional<LoadedRecords<PeriodicCostRecord>> m_periodic;
    std::optional<LoadedRecords<InterestRecord>> m_interest;
    std::optional<LoadedRecords<BookValueRecord>> m_bookValues;
    std::optional<std::vector<RecordSpan>> m_periodicSpans;
    std::optional<std::vector<RecordSpan>> m_interestSpans;
    std::optional<std::vector<RecordSpan>> m_bookValueSpans;
};

}  // namespace odavo
