#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Row icons (numbers of the 16-pixel image list).
inline constexpr int kRowIconNone = 0;
inline constexpr int kRowIconWarning = 3;
inline constexpr int kRowIconIncome = 5;
inline constexpr int kRowIconPerMonth = 7;
inline constexpr int kRowIconDepreciation = 8;
inline constexpr int kRowIconInterest = 9;
inline constexpr int kRowIconPetrol = 10;
inline constexpr int kRowIconTotals = 11;

// Where the records behind rows are kept: their file, and what keeps the
// bytes the rows see of them. One serves every row of a file.
struct RowRecordSource {
    std::filesystem::path file;
    std::shared_ptr<const void> owner;  // the bytes of rows that point into it
    std::string bytes;                  // or bytes of its own
};

// One row: the text of the first column, cells 1..n of the further columns
// (cells[0] is cell 1) and an icon.
struct ReportRow {
    std::string text;
    std::vector<std::string> cells;
    int icon = kRowIconNone;
    // The number (from 1) of the record behind a record row; 0 for totals
    // and group rows.
    std::int32_t record = 0;
    // Grouped period layout: the 1-based position of the list row copied.
    int listPosition = 0;

    // Cell n (1-based); "" beyond the last.
    const std::string& cell(int n) const;
    // Text not empty after trimming and not a totals row: may be changed or removed.
    bool isValid() const;

    // The file of the record; an empty path when there is none.
    const std::filesystem::path& file() const;
    // Its bytes when the list was built, so a change finds that very record
    // even when another program added or removed records since; "" when the
    // row does not know them.
    std::string_view recordBytes() const { return m_recordBytes; }
    const std::shared_ptr<const RowRecordSource>& recordSource() const { return m_source; }
    // Record `number` of `file`, with a copy of its bytes.
    void setRecord(std::filesystem::path file, std::int32_t number, std::string bytes = {});
    // Record `number` kept by `source`; `bytes` lie in what it keeps. Rows of
    // one file share it: no path or bytes are copied per row.
    void setRecord(std::shared_ptr<const RowRecordSource> source, std::int32_t number, std::string_view bytes);
    // The row no longer knows its record's bytes: it is found by position.
    void forgetRecordBytes() { m_recordBytes = {}; }

private:
    std::shared_ptr<const RowRecordSource> m_source;
    std::string_view m_recordBytes;
};

// Makes the row of a record from its stored bytes. `note` is what the build
// wrote down for the row while walking the records in order (a figure that
// depends on the rows before it).
using RecordRowFormatter = std::function<ReportRow(std::string_view record, std::int32_t note)>;

// The rows of a list, in order. A record row may be kept as its file's bytes
// and a record number and be formatted only when it is first looked at: a
// year of trips holds thousands of rows, of which a window shows a screenful,
// so building the list costs little more than reading its files.
//
// Rows are looked at through const access but formatted on demand, so one
// object is never used from two threads at once. A reference to a row stays
// valid until a row is added.
class ReportRows {
public:
    ReportRows() = default;
    // A copy formats its rows again when they are looked at.
    ReportRows(const ReportRows& other);
    ReportRows& operator=(const ReportRows& other);
    ReportRows(ReportRows&&) noexcept = default;
    ReportRows& operator=(ReportRows&&) noexcept = default;
    ~ReportRows() = default;

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const ReportRow& operator[](std::size_t index) const;
    // As operator[], but a position past the end throws std::out_of_range.
    const ReportRow& at(std::size_t index) const;
    const ReportRow& back() const { return (*this)[size() - 1]; }

    // A row with all its texts.
    void push_back(ReportRow row);

    // Record rows formatted on demand: the formatter serves every such row;
    // a file's bytes are added once and its records refer to them.
    void setFormatter(RecordRowFormatter formatter);
    std::uint32_t addFile(std::filesystem::path file, std::shared_ptr<const std::string> bytes,
                          std::size_t recordLength);
    // The same for bytes that `owner` keeps.
    std::uint32_t addFile(std::filesystem::path file, std::shared_ptr<const void> owner, std::string_view bytes,
                          std::size_t recordLength);
    // Room for `count` more rows.
    void reserve(std::size_t count);
    // Record `number` (from 1) of file `file` as returned by addFile.
    void pushRecord(std::uint32_t file, std::int32_t number, std::int32_t note = 0);
    // Records `first` to `first + count - 1` of file `file`, without notes.
    void pushRecords(std::uint32_t file, std::int32_t first, std::size_t count);
    // `count` rows whose texts are worked out only when one of them is first
    // looked at: the totals below a year of trips need the figures of every
    // trip, the first screen of the list none. `make` gives exactly `count`
    // rows and is called at most once; one such run of rows per list.
    void pushDeferred(std::size_t count, std::function<std::vector<ReportRow>()> make);

    // The stored bytes and note of row `index` when it is a record row kept
    // as its file's bytes; nullopt for a row kept whole. Lets a writer that
    // goes through every row format them itself without a row each.
    struct KeptRecord {
        std::string_view bytes;
        std::int32_t note = 0;
    };
    std::optional<KeptRecord> keptRecord(std::size_t index) const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ReportRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const ReportRow*;
        using reference = const ReportRow&;

        const_iterator() = default;
        const_iterator(const ReportRows* rows, std::size_t index) : m_rows(rows), m_index(index) {}
        reference operator*() const { return (*m_rows)[m_index]; }
        pointer operator->() const { return &(*m_rows)[m_index]; }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const ReportRows* m_rows = nullptr;
        std::size_t m_index = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    static constexpr std::uint32_t kReady = 0xFFFFFFFFu;
    static constexpr std::uint32_t kDeferred = 0xFFFFFFFEu;

    struct File {
        std::shared_ptr<const RowRecordSource> source;  // keeps `bytes`
        std::string_view bytes;
        std::size_t recordLength = 0;
    };
    struct Entry {
        std::uint32_t file = kReady;  // kReady: `number` indexes m_ready; kDeferred: m_deferred
        std::int32_t number = 0;
        std::int32_t note = 0;
    };

    std::vector<Entry> m_entries;
    std::vector<ReportRow> m_ready;
    std::vector<File> m_files;
    std::shared_ptr<const RecordRowFormatter> m_formatter;
    // By entry, once looked at; most rows of a long list are never formatted.
    mutable std::vector<std::unique_ptr<ReportRow>> m_formatted;
    std::shared_ptr<const std::function<std::vector<ReportRow>()>> m_makeDeferred;
    std::size_t m_deferredCount = 0;
    mutable std::vector<ReportRow> m_deferred;  // all of them once made
};

}  // namespace odavo
