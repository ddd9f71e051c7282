#include "calc/vehicle_records.h"

#include "foundation/atomic_file.h"
#include "foundation/file_names.h"
#include "foundation/text.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/record_codec.h"
#include "store/record_file.h"
#include "store/trip_record.h"

#include <system_error>

namespace odavo {

namespace {

RecordSpan SpanOfDates(std::optional<DateRecord> from, std::optional<DateRecord> to)
{
    RecordSpan span;
    if (!from || !to)
        return span;
    span.from = *from;
    span.to = *to;
    span.usable = CalendarDate(*from).has_value() && CalendarDate(*to).has_value();
    span.firstDay = DayNumber(*from);
    span.lastDay = DayNumber(*to);
    return span;
}

template <typename Record, typename SpanOfRecord>
const std::vector<RecordSpan>& SpansOf(std::optional<std::vector<RecordSpan>>& spans, const LoadedRecords<Record>& file,
                                       SpanOfRecord spanOf)
{
    if (!spans) {
        spans.emplace();
        spans->reserve(file.records.size());
        for (const Record& record : file.records)
            spans->push_back(spanOf(record));
    }
    return *spans;
}

// Bytes after the last whole record are not interpreted.
template <typename Record, typename Reader>
void readRecordsOfBytes(std::vector<Record>& records, std::string_view bytes, std::size_t recordLength, Reader reader)
{
    const std::size_t count = bytes.size() / recordLength;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(reader(bytes.substr(i * recordLength, recordLength)));
}

// Monthly files exist for the years the file names allow.
bool monthInRange(int month, int year)
{
    return month >= 1 && month <= 12 && year >= 1980 && year <= 2079;
}

}  // namespace

VehicleRecords::VehicleRecords(CalcVehicle vehicle, Bytes bytes)
    : m_vehicle(std::move(vehicle)),
      m_keepBytes(bytes)
{
}

std::optional<std::filesystem::path> VehicleRecords::findFileIgnoringCase(const std::string& name)
{
    // Only a name that is not there as written makes the folder be listed
    // (once) to match without regard to case.
    if (!m_listed) {
        m_listed = true;
        std::error_code ec;
        for (FolderEntry& entry : ListFolder(m_vehicle.folder, ec)) {
            std::string folded = AsciiLowerCase(entry.name);
            m_foldedNames.emplace(std::move(folded), std::move(entry.name));
        }
    }
    if (auto folded = m_foldedNames.find(AsciiLowerCase(name)); folded != m_foldedNames.end())
        return m_vehicle.folder / folded->second;
    return std::nullopt;
}

template <typename Record, typename Reader>
void VehicleRecords::load(LoadedRecords<Record>& into, const std::string& name, std::size_t recordLength,
                          Reader reader, bool readRecords)
{
    // The name as written is by far the common case: read it straight away
    // (one open, no separate existence checks; reading refuses anything that
    // is not a regular file) and look further only when that gave nothing.
    // The bytes of the file before are let go first, so their storage can
    // take these.
    if (m_latestBytes) {
        m_latestBytes->reset();
        m_latestBytes = nullptr;
    }
    into.file = m_vehicle.folder / name;
    std::optional<FileBytes> bytes = ReadFileBuffer(into.file, kMaxRecordFileSize);
    if (!bytes) {
        std::error_code ec;
        const bool there = std::filesystem::symlink_status(into.file, ec).type() !=
                           std::filesystem::file_type::not_found;
        if (!there) {
            const std::optional<std::filesystem::path> found = findFileIgnoringCase(name);
            if (!found)
                return;
            into.file = *found;
            bytes = ReadFileBuffer(into.file, kMaxRecordFileSize);
        }
    }
    into.exists = true;
    ++m_filesRead;
    // Something with a record file's name that is no file (a folder, say)
    // cannot be read as one.
    if (!bytes) {
        into.failed = true;
        return;
    }
    if (readRecords)
        readRecordsOfBytes(into.records, bytes->view(), recordLength, reader);
    if (m_keepBytes == Bytes::Drop)
        return;
    into.bytes = std::make_shared<const FileBytes>(std::move(*bytes));
    if (m_keepBytes == Bytes::KeepLatest)
        m_latestBytes = &into.bytes;
}

template <typename Record, typename Reader>
const LoadedRecords<Record>& VehicleRecords::month(MonthCache<Record>& cache, std::string_view extension, int month,
                                                   int year, std::size_t recordLength, Reader reader,
                                                   bool readRecords)
{
    const int key = year * 12 + (month - 1);
    auto [it, inserted] = cache.try_emplace(key);
    if (inserted && monthInRange(month, year)) {
        std::string name = std::to_string(month) + std::to_string(year) + ".";
        name += extension;
        load(it->second, name, recordLength, reader, readRecords);
    }
    return it->second;
}

const LoadedRecords<FuelFigures>& VehicleRecords::fuel(int m, int y)
{
    return month(m_fuel, "OVF", m, y, FuelRecord::kLength, &FuelFigures::read);
}

const LoadedRecords<MaintenanceFigures>& VehicleRecords::maintenance(int m, int y)
{
    return month(m_maintenance, "OVO", m, y, MaintenanceRecord::kLength, &MaintenanceFigures::read);
}

const LoadedRecords<OtherCostFigures>& VehicleRecords::otherCosts(int m, int y)
{
    return month(m_otherCosts, "OVE", m, y, OtherCostRecord::kLength, &OtherCostFigures::read);
}

const LoadedRecords<TripFigures>& VehicleRecords::trips(int m, int y)
{
    const int key = y * 12 + (m - 1);
    if (!m_tripFiguresUnread.empty() && m_tripFiguresUnread.erase(key) > 0) {
        LoadedRecords<TripFigures>& file = m_trips.at(key);
        if (file.bytes) {
            readRecordsOfBytes(file.records, file.bytes->view(), TripRecord::kLength, &TripFigures::read);
            return file;
        }
        // Kept only until the next file was read: the file is read again.
        m_trips.erase(key);
    }
    return month(m_trips, "KMR", m, y, TripRecord::kLength, &TripFigures::read);
}

const LoadedRecords<TripFigures>& VehicleRecords::tripFile(int m, int y)
{
    // Without the bytes kept the figures are all there is to keep; bytes
    // kept only until the next file cannot give them later.
    if (m_keepBytes != Bytes::Keep)
        return trips(m, y);
    return tripBytes(m, y);
}

const LoadedRecords<TripFigures>& VehicleRecords::tripBytes(int m, int y)
{
    if (m_keepBytes == Bytes::Drop)
        return trips(m, y);
    const int key = y * 12 + (m - 1);
    const bool known = m_trips.count(key) > 0;
    const LoadedRecords<TripFigures>& file =
        month(m_trips, "KMR", m, y, TripRecord::kLength, &TripFigures::read, false);
    if (!known && file.bytes)
        m_tripFiguresUnread.insert(key);
    return file;
}

const LoadedRecords<PeriodicCostRecord>& VehicleRecords::periodicCosts()
{
    if (!m_periodic) {
        m_periodic.emplace();
        load(*m_periodic, "PERIODK.DTB", PeriodicCostRecord::kLength, &PeriodicCostRecord::decode);
    }
    return *m_periodic;
}

const LoadedRecords<InterestRecord>& VehicleRecords::interest()
{
    if (!m_interest) {
        m_interest.emplace();
        load(*m_interest, "rente.dtb", InterestRecord::kLength, &InterestRecord::decode);
    }
    return *m_interest;
}

const LoadedRecords<BookValueRecord>& VehicleRecords::bookValues()
{
    if (!m_bookValues) {
        m_bookValues.emplace();
        load(*m_bookValues, "BKW.DTB", BookValueRecord::kLength, &BookValueRecord::decode);
    }
    return *m_bookValues;
}

const std::vector<RecordSpan>& VehicleRecords::periodicCostSpans()
{
    return SpansOf(m_periodicSpans, periodicCosts(), &PeriodicCostSpan);
}

const std::vector<RecordSpan>& VehicleRecords::interestSpans()
{
    return SpansOf(m_interestSpans, interest(),
                   [](const InterestRecord& r) { return SpanOfDates(r.fromDate, r.toDate); });
}

const std::vector<RecordSpan>& VehicleRecords::bookValueSpans()
{
    return SpansOf(m_bookValueSpans, bookValues(),
                   [](const BookValueRecord& r) { return SpanOfDates(r.startDate, r.endDate); });
}

RecordSpan PeriodicCostSpan(const PeriodicCostRecord& record)
{
    return SpanOfDates(ParseStorageDate(record.fromDate), ParseStorageDate(record.toDate));
}

}  // namespace odavo
