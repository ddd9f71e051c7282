/*
 * Holds the rows of a report list as a table of entries, each pointing at one of three stores:
 * rows already made, a single run of deferred rows made by one function on first read, or
 * fixed-length records in added files that the formatter turns into rows on demand. Record rows
 * are formatted the first time they are read and kept in a cache grown by index, so a long list
 * formats only what is asked for. Files must be added before their records are pushed, and a
 * formatter must be set before any record row is read.
 */
#include "reports/report_rows.h"

#include "foundation/text.h"

#include <algorithm>
#include <stdexcept>

namespace odavo {

namespace {
const std::string kEmptyCell;
const std::filesystem::path kNoFile;
}  // namespace

// Cells are numbered from 1. Zero, negative numbers and numbers past the last cell all give a
// shared empty string instead of throwing.
const std::string& ReportRow::cell(int n) const
{
    if (n < 1 || static_cast<std::size_t>(n) > cells.size())
        return kEmptyCell;
    return cells[static_cast<std::size_t>(n - 1)];
}

bool ReportRow::isValid() const
{
    // A row counts only when its text holds more than spaces and it is not a totals row.
    return !TrimmedView(text, " ").empty() && icon != kRowIconTotals;
}

const std::filesystem::path& ReportRow::file() const
{
    return m_source ? m_source->file : kNoFile;
}

void ReportRow::setRecord(std::filesystem::path file, std::int32_t number, std::string bytes)
{
    auto source = std::make_shared<RowRecordSource>();
    source->file = std::move(file);
    source->bytes = std::move(bytes);
    // The view is taken after the bytes have moved into the shared source, so it points at storage
    // that the row keeps alive through m_source.
    const std::string_view kept = source->bytes;
    setRecord(std::move(source), number, kept);
}

void ReportRow::setRecord(std::shared_ptr<const RowRecordSource> source, std::int32_t number, std::string_view bytes)
{
    m_source = std::move(source);
    record = number;
    m_recordBytes = bytes;
}

// The cache of formatted rows is not copied, so the copy formats its record rows again when they
// are read. The formatter, files and deferred maker are shared through their pointers.
ReportRows::ReportRows(const ReportRows& other)
    : m_entries(other.m_entries),
      m_ready(other.m_ready),
      m_files(other.m_files),
      m_formatter(other.m_formatter),
      m_makeDeferred(other.m_makeDeferred),
      m_deferredCount(other.m_deferredCount),
      m_deferred(other.m_deferred)
{
}

ReportRows& ReportRows::operator=(const ReportRows& other)
{
    if (this != &other)
        *this = ReportRows(other);
    return *this;
}

void ReportRows::push_back(ReportRow row)
{
    m_entries.push_back(Entry{kReady, static_cast<std::int32_t>(m_ready.size()), 0});
    m_ready.push_back(std::move(row));
}

void ReportRows::setFormatter(RecordRowFormatter formatter)
{
    m_formatter = std::make_shared<const RecordRowFormatter>(std::move(formatter));
}

std::uint32_t ReportRows::addFile(std::filesystem::path file, std::shared_ptr<const std::string> bytes,
                                  std::size_t recordLength)
{
    const std::string_view view = bytes ? std::string_view(*bytes) : std::string_view();
    return addFile(std::move(file), std::move(bytes), view, recordLength);
}

std::uint32_t ReportRows::addFile(std::filesystem::path file, std::shared_ptr<const void> owner,
                                  std::string_view bytes, std::size_t recordLength)
{
    // The owner keeps the viewed bytes alive for as long as this table, or any row made from the
    // file, holds the source.
    m_files.push_back(File{std::make_shared<const RowRecordSource>(RowRecordSource{std::move(file), std::move(owner), {}}),
                           bytes, recordLength});
    // pushRecord and pushRecords take this index as their file.
    return static_cast<std::uint32_t>(m_files.size() - 1);
}

void ReportRows::reserve(std::size_t count)
{
    const std::size_t needed = m_entries.size() + count;
    // Growing to at least double the capacity keeps a run of small reserves from reallocating each
    // time.
    if (needed > m_entries.capacity())
        m_entries.reserve(std::max(needed, 2 * m_entries.capacity()));
}

void ReportRows::pushRecord(std::uint32_t file, std::int32_t number, std::int32_t note)
{
    m_entries.push_back(Entry{file, number, note});
}

void ReportRows::pushRecords(std::uint32_t file, std::int32_t first, std::size_t count)
{
    reserve(count);
    // Record numbers count up from first: first 1 with count 3 gives records 1, 2 and 3.
    for (std::size_t i = 0; i < count; ++i)
        m_entries.push_back(Entry{file, first + static_cast<std::int32_t>(i), 0});
}

void ReportRows::pushDeferred(std::size_t count, std::function<std::vector<ReportRow>()> make)
{
    // Only one deferred run fits, because its rows share one maker and one count.
    if (m_makeDeferred)
        throw std::logic_error("report rows: a second run of deferred rows");
    m_makeDeferred = std::make_shared<const std::function<std::vector<ReportRow>()>>(std::move(make));
    m_deferredCount = count;
    for (std::size_t i = 0; i < count; ++i)
        m_entries.push_back(Entry{kDeferred, static_cast<std::int32_t>(i), 0});
}

const ReportRow& ReportRows::at(std::size_t index) const
{
    if (index >= m_entries.size())
        throw std::out_of_range("report row " + std::to_string(index));
    return (*this)[index];
}

std::optional<ReportRows::KeptRecord> ReportRows::keptRecord(std::size_t index) const
{
    const Entry& entry = m_entries[index];
    if (entry.file == kReady || entry.file == kDeferred)
        return std::nullopt;
    const File& file = m_files[entry.file];
    // Record numbers are 1-based: record 3 of a file with 100-byte records starts at offset 200.
    const std::size_t offset = static_cast<std::size_t>(entry.number - 1) * file.recordLength;
    return KeptRecord{file.bytes.substr(offset, file.recordLength), entry.note};
}

const ReportRow& ReportRows::operator[](std::size_t index) const
{
    const Entry& entry = m_entries[index];
    if (entry.file == kReady)
        return m_ready[static_cast<std::size_t>(entry.number)];
    if (entry.file == kDeferred) {
        // The maker runs on the first read of any deferred row. The resize pads a short result
        // with default rows or cuts a long one, so every deferred index stays valid.
        if (m_deferred.empty()) {
            m_deferred = (*m_makeDeferred)();
            // The count was promised when the entries went in.
            m_deferred.resize(m_deferredCount);
        }
        return m_deferred[static_cast<std::size_t>(entry.number)];
    }
    // A window looks at the rows from the top: the table grows with them.
    if (m_formatted.size() <= index) {
        // The capacity at least doubles but never grows beyond the number of entries.
        m_formatted.reserve(std::min(m_entries.size(), std::max(index + 1, 2 * m_formatted.capacity())));
        m_formatted.resize(index + 1);
    }
    std::unique_ptr<ReportRow>& row = m_formatted[index];
    if (!row) {
        // This is a file entry, so a kept record always exists here.
        const KeptRecord kept = *keptRecord(index);
        row = std::make_unique<ReportRow>((*m_formatter)(kept.bytes, kept.note));
        // The row holds the file's shared source, so its record bytes stay alive through the
        // source's owner.
        row->setRecord(m_files[entry.file].source, entry.number, kept.bytes);
    }
    return *row;
}

}  // namespace odavo
