#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Record files: fixed-length records (raw bytes, record 1 first), no header.
// Every change rewrites the whole file next to the original and renames it
// over the original, so the file on disk is always the old or the new one.
// A file whose length is not a whole number of records is damaged: it is
// reported and never changed.

// The largest record file the program reads: far above twenty years of daily
// entries in one file (7,300 trips of 856 bytes are 6 MB). A larger file is
// reported as damaged without being read, so a damaged or planted file of
// gigabytes never takes the program's memory and time.
inline constexpr std::uintmax_t kMaxRecordFileSize = 64ull * 1024 * 1024;

// Every changing operation below holds the vehicle folder's lock (see
// vehicle_lock.h) from reading the file until the new one is in place, so
// another process writing the same folder never loses an update.

// Outcome of a changing operation. When `ok` is false the user has been told
// (`message` holds the text that was shown) and, for damage and write
// failures, a "Fout" line was written to the log.
struct RecordFileResult {
    bool ok = false;
    std::string message;
    // InsertRecordInOrder, AppendRecord, MoveRecord: the number the record got.
    std::int32_t number = 0;
    // Refused because the record the caller loaded was changed or removed
    // elsewhere (kRecordChangedElsewhereMessage was shown; nothing written).
    bool changedElsewhere = false;
    // The system's error number (errno) of a failed read or write; 0 when the
    // failure was no system error (a damaged file, a stale record number).
    int errorNumber = 0;

    explicit operator bool() const { return ok; }
};

// What the file holds, measured without reading it.
struct RecordFileInfo {
    bool exists = false;
    bool tooLarge = false;         // beyond kMaxRecordFileSize (damage)
    std::uintmax_t size = 0;
    std::int32_t count = 0;        // whole records only
    std::uintmax_t strayBytes = 0; // bytes after the last whole record (damage)
};
RecordFileInfo InspectRecordFile(const std::filesystem::path& file, int recordLength);

// Number of whole records; a missing or empty file counts 0. Bytes beyond the
// last whole record are not counted; `strayBytes` (when given) receives them.
std::int32_t RecordCount(const std::filesystem::path& file, int recordLength,
                         std::uintmax_t* strayBytes = nullptr);

// One record. Beyond the last whole record (or in a missing file) the record
// is all zero bytes and `endOfFile` is set; `ok` is false only when the file
// exists but cannot be read (or is larger than kMaxRecordFileSize).
struct RecordRead {
    std::string bytes;
    bool endOfFile = false;
    bool ok = true;
};
RecordRead ReadRecord(const std::filesystem::path& file, int recordLength, std::int32_t number);

// All whole records in order; `ok` false when the file exists but cannot be
// read, or is larger than kMaxRecordFileSize (`tooLarge`, not read at all).
// A missing file gives no records.
struct RecordList {
    std::vector<std::string> records;
    std::uintmax_t strayBytes = 0;
    bool ok = true;
    bool tooLarge = false;
};
RecordList ReadAllRecords(const std::filesystem::path& file, int recordLength);

// An existing record as the caller loaded it: the number it had and its
// bytes then. Another program may have inserted or removed records in the
// meantime, so an operation on an existing record carries this and the store
// checks it under the lock: the record still at that number, else the same
// bytes elsewhere in the file (the one nearest the old number; it moved),
// else the operation is refused with kRecordChangedElsewhereMessage and
// nothing is written. Without bytes only the number is checked: for a caller
// that read the record under the same hold of the lock.
struct RecordIdentity {
    std::int32_t number = 0;
    std::string bytes;
};

inline constexpr std::string_view kRecordChangedElsewhereMessage =
    "Dit gegeven is intussen elders gewijzigd of verwijderd. Open het rapport opnieuw.";

// Where a loaded record is now. `found`: `number` and `bytes` are its number
// and bytes now. Not found with bytes given: the record was changed or removed
// elsewhere, and the user was told (`changedElsewhere`). Not found without
// bytes: the number is beyond the file (nothing was shown; the caller says so).
// `busy`: another program kept the vehicle's lock (the user was told).
struct LocatedRecord {
    bool found = false;
    bool changedElsewhere = false;
    bool busy = false;
    std::int32_t number = 0;
    std::string bytes;
};
LocatedRecord LocateRecord(const std::filesystem::path& file, int recordLength, const RecordIdentity& loaded);

// The number of `loaded` within `contents` (whole records of a file read
// under the lock), 0 when it is not there; the rule described above.
std::int32_t FindLoadedRecord(std::string_view contents, int recordLength, const RecordIdentity& loaded);

// Shows and logs the refusal of a change to a record that was changed or
// removed elsewhere; returns the text shown.
std::string TellRecordChangedElsewhere(const std::filesystem::path& file);

// Replaces the loaded record with `record`; result.number is where it was.
RecordFileResult WriteRecord(const std::filesystem::path& file, int recordLength, const RecordIdentity& loaded,
                             std::string_view record);
// Replaces record `number` (1..count) with `record`.
RecordFileResult WriteRecord(const std::filesystem::path& file, int recordLength, std::int32_t number,
                             std::string_view record);

// Adds `record` after the last one (creating the file when missing).
RecordFileResult AppendRecord(const std::filesystem::path& file, int recordLength, std::string_view record);

// Says whether the new record must stand before `existing`.
using GoesBeforeRule = std::function<bool(std::string_view existing)>;

// Puts `record` before the first existing record for which `goesBefore` holds,
// or at the end; so with a strict rule a new record follows all equal ones.
// A missing file is created.
RecordFileResult InsertRecordInOrder(const std::filesystem::path& file, int recordLength,
                                     std::string_view record, const GoesBeforeRule& goesBefore);

// Removes record `number`. The number is checked against the file first, so a
// stale number never removes anything; removing the only record deletes the file.
RecordFileResult RemoveRecord(const std::filesystem::path& file, int recordLength, std::int32_t number);
// Removes the loaded record (see RecordIdentity).
RecordFileResult RemoveRecord(const std::filesystem::path& file, int recordLength, const RecordIdentity& loaded);

// Moves a changed record: removes record `number` of `fromFile` and puts
// `record` in order into `toFile`. Within one file it is a single rewrite;
// between two files of a vehicle folder both change as one MultiFileChange
// (change_journal.h), so even a kill half-way leaves the record in exactly one
// of them.
RecordFileResult MoveRecord(const std::filesystem::path& fromFile, std::int32_t number,
                            const std::filesystem::path& toFile, int recordLength, std::string_view record,
                            const GoesBeforeRule& goesBefore);
// Moves the loaded record of `fromFile` (see RecordIdentity).
RecordFileResult MoveRecord(const std::filesystem::path& fromFile, const RecordIdentity& loaded,
                            const std::filesystem::path& toFile, int recordLength, std::string_view record,
                            const GoesBeforeRule& goesBefore);

// Puts the records of `file` in a new order in one replacement: `order`
// gets the records and answers the old index of each record in its new
// place (a permutation). A damaged or unreadable file is reported and left
// as it is; a file already in order is not written.
using RecordOrder = std::function<std::vector<std::size_t>(const std::vector<std::string>& records)>;
RecordFileResult ReorderRecords(const std::filesystem::path& file, int recordLength, const RecordOrder& order);

// The name key of a monthly file: month without leading zero, four-digit year
// ("32004" for March 2004). Two-digit years are expanded (80..99 -> 19xx).
std::string MonthFileKeyOf(int month, int year);

// A month as a monthly record file names it.
struct FileMonth {
    int month = 0;  // 1..12
    int year = 0;   // 1980..2079

    int serial() const { return year * 12 + month - 1; }
    friend bool operator==(const FileMonth&, const FileMonth&) = default;
};

// The month and year of a monthly record file name: the part before the
// first "." is the month (1 or 2 digits) followed by the four-digit year;
// empty unless that part has 5 or 6 digits, the year lies in 1980..2079 and
// the month in 1..12.
std::optional<FileMonth> MonthOfRecordFileName(std::string_view fileName);

// vehicleFolder / key "." extension; an existing file whose name differs only
// in letter case is returned as it is.
std::filesystem::path MonthFilePath(const std::filesystem::path& vehicleFolder, std::string_view extension,
                                    int month, int year);

// Calls `action` for every month from first to last (inclusive) whose file exists.
using MonthFileAction = std::function<void(const std::filesystem::path& file, int month, int year)>;
void ForEachMonthFile(const std::filesystem::path& vehicleFolder, std::string_view extension, int firstMonth,
                      int firstYear, int lastMonth, int lastYear, const MonthFileAction& action);

// Makes a new empty temporary file (name starting with "ov") in the folder of
// `forFile`, where it can be renamed over that file. Empty after telling the
// user why none could be made.
std::filesystem::path MakeTempFileName(const std::filesystem::path& forFile);

} // namespace odavo
