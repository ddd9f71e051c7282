/*
 * Reads and changes files of fixed-length records, one file per month and vehicle folder. Each
 * change takes the VehicleLock of the file's folder first, loads the whole file and checks that it
 * holds whole records. It then finds the record the caller loaded by its number and its bytes,
 * edits the contents in memory and replaces the file through a temporary file in the same folder.
 * Every refusal or failure is shown to the user through a helper, and most of them are also
 * logged. The result carries the message and the record's new one-based number.
 */
#include "store/record_file.h"

#include "foundation/atomic_file.h"
#include "foundation/file_names.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "store/vehicle_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace odavo {
namespace fs = std::filesystem;
namespace {


// Declared ahead because replaceContents, defined before it, calls it.
fs::path makeTempFile(const fs::path& forFile, std::string& shown, int& errorNumber);

// Shared by staleNumber and removeFromMissingFile, the two refusals that point to the month
// overview.
const std::string kMonthOverviewRemedies = std::string("Oplossing:") + kCrLf +
                                           "-Controleer de instellingen van de uitvoermap" + kCrLf +
                                           "-Herstart het maandoverzicht (of klik op de actieve tab)";

const std::string kTempRemedy =
    std::string("Oplossing:") + kCrLf + "-Controleer of u in de map van het bestand mag schrijven.";

// The problem part of a message (before the blank line) on one line, for the log.
std::string problemLine(const std::string& message)
{
    std::string_view problem(message);
    // When there is no blank line, find gives npos and substr keeps the whole message.
    problem = problem.substr(0, problem.find("\r\n\r\n"));
    std::string line;
    for (std::size_t i = 0; i < problem.size(); ++i) {
        // Each CRLF becomes one space and skips its LF: "A\r\nB\r\n\r\nOplossing" gives "A B".
        if (problem.compare(i, 2, "\r\n") == 0) {
            line += ' ';
            ++i;
        } else {
            line += problem[i];
        }
    }
    return line;
}

// Shows the message first, then logs it when asked, under "RFM_ Fout in" and the operation name.
// It returns a failed result that carries the message and the error number.
RecordFileResult failure(const std::string& message, int icon, const char* operation, bool log,
                         int errorNumber = 0)
{
    ShowMessage(message, kButtonsOk, icon);
    if (log)
        WriteLogEntry(kLogError, errorNumber, std::string("RFM_ Fout in ") + operation + ". " + problemLine(message));
    return {false, message, 0, false, errorNumber};
}

RecordFileResult damaged(const fs::path& file, const RecordFileInfo& info, int recordLength,
                         const char* operation)
{
    // There are two kinds of damage: a file above kMaxRecordFileSize, or a length with bytes after
    // the last whole record. Both are logged.
    if (info.tooLarge) {
        std::string message = "Het bestand " + file.string() + " is beschadigd: met " + std::to_string(info.size) +
                              " bytes is het veel groter dan een bestand met records kan zijn. Het bestand is niet "
                              "gelezen en niet gewijzigd." + kCrLf + kCrLf + "Oplossingen:" + kCrLf +
                              "-Zet het bestand terug uit een reservekopie." + kCrLf +
                              "-Controleer de instellingen van de uitvoermap.";
        return failure(message, kIconExclamation, operation, true);
    }
    std::string message = "Het bestand " + file.string() + " is beschadigd: de lengte van " +
                          std::to_string(info.size) + " bytes is geen veelvoud van de recordlengte (" +
                          std::to_string(recordLength) + " bytes); na het laatste hele record staan nog " +
                          std::to_string(info.strayBytes) + " bytes. Het bestand is niet gewijzigd." + kCrLf +
                          kCrLf + "Oplossingen:" + kCrLf + "-Zet het bestand terug uit een reservekopie." +
                          kCrLf + "-Controleer de instellingen van de uitvoermap.";
    return failure(message, kIconExclamation, operation, true);
}

RecordFileResult unreadable(const fs::path& file, const char* operation, int errorNumber)
{
    std::string message = "Het bestand kon niet worden gelezen: " + file.string() + kCrLf + kCrLf +
                          "Oplossingen:" + kCrLf + "-Controleer of u de juiste toegangsrechten heeft." +
                          kCrLf + "-Controleer de instellingen van de uitvoermap.";
    return failure(message, kIconExclamation, operation, true, errorNumber);
}

RecordFileResult writeFailed(const fs::path& file, const std::string& error, int errorNumber, bool removing,
                             const char* operation)
{
    std::string message = std::string(removing ? "Het record kon niet worden verwijderd uit het bestand: "
                                               : "Het record kon niet worden opgeslagen in het bestand: ") +
                          file.string() + kCrLf + "Fout omschrijving: " + error + "." + kCrLf + kCrLf +
                          "Oplossingen:" + kCrLf + "-Controleer of er voldoende schijfruimte is." + kCrLf +
                          "-Controleer of u de juiste toegangsrechten heeft.";
    return failure(message, kIconExclamation, operation, true, errorNumber);
}

RecordFileResult wrongRecordSize(const fs::path& file, std::size_t size, int recordLength,
                                 const char* operation)
{
    std::string message = "Het record heeft een onjuiste lengte (" + std::to_string(size) +
                          " in plaats van " + std::to_string(recordLength) +
                          " bytes) en is niet opgeslagen in het bestand: " + file.string() + kCrLf + kCrLf +
                          "Oplossing:" + kCrLf + "-Neem contact op met de leverancier van het programma.";
    return failure(message, kIconExclamation, operation, true);
}

// Shown as information and not logged. It covers a number-only identity that no longer falls
// inside the file.
RecordFileResult staleNumber(const fs::path& file, const char* where, const char* operation)
{
    std::string message = std::string("De nummering van het maandoverzicht klopt niet met de nummering ") +
                          "van het bestand waar u het record " + where + ": " + file.string() + kCrLf +
                          kCrLf + kMonthOverviewRemedies;
    return failure(message, kIconInformation, operation, false);
}

RecordFileResult removeFromMissingFile(const fs::path& file, const char* operation)
{
    std::string message =
        "Het bestand waar u het record uit wilt verwijderen is niet gevonden: " + file.string() + kCrLf +
        kCrLf + kMonthOverviewRemedies;
    return failure(message, kIconInformation, operation, false);
}

// The index of the loaded record in `contents`, or the refusal in `result`.
std::optional<std::size_t> locateForChange(const fs::path& file, std::string_view contents, int recordLength,
                                           const RecordIdentity& loaded, const char* where, const char* operation,
                                           RecordFileResult& result)
{
    // A found number is one-based and becomes a zero-based index here.
    const std::int32_t number = FindLoadedRecord(contents, recordLength, loaded);
    if (number > 0)
        return static_cast<std::size_t>(number - 1);
    // Without stored bytes, only the number was checked, so the numbering is out of date. With
    // bytes, the record itself is gone or changed, and the result marks that case.
    if (loaded.bytes.empty())
        result = staleNumber(file, where, operation);
    else
        result = {false, TellRecordChangedElsewhere(file), 0, true};
    return std::nullopt;
}

// The current contents of a file about to be changed: checked to be whole
// records. `existed` tells a missing file from an empty one.
struct Contents {
    std::string bytes;
    bool existed = false;
};

// A missing file gives empty contents with existed false and leaves result untouched. nullopt is
// returned only with result filled.
std::optional<Contents> loadForChange(const fs::path& file, int recordLength, const char* operation,
                                      RecordFileResult& result)
{
    RecordFileInfo info = InspectRecordFile(file, recordLength);
    if (!info.exists)
        return Contents{};
    if (info.strayBytes != 0 || info.tooLarge) {
        result = damaged(file, info, recordLength, operation);
        return std::nullopt;
    }
    // Cleared so that unreadable reports 0 when ReadFileBytes sets no errno.
    errno = 0;
    std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
    if (!bytes) {
        result = unreadable(file, operation, errno);
        return std::nullopt;
    }
    // The file may have changed between measuring and reading.
    if (bytes->size() % static_cast<std::size_t>(recordLength) != 0) {
        // Recomputed from what was actually read, so the message names the real size and stray
        // bytes.
        info.size = bytes->size();
        info.strayBytes = bytes->size() % static_cast<std::size_t>(recordLength);
        result = damaged(file, info, recordLength, operation);
        return std::nullopt;
    }
    return Contents{std::move(*bytes), true};
}

// loadForChange for a change that brings `record`: a record of the wrong
// length is refused before the file is read.
std::optional<Contents> loadForRecordChange(const fs::path& file, int recordLength, std::string_view record,
                                            const char* operation, RecordFileResult& result)
{
    // A non-positive length is refused here too, so later divisions by recordLength are safe.
    if (recordLength <= 0 || record.size() != static_cast<std::size_t>(recordLength)) {
        result = wrongRecordSize(file, record.size(), recordLength, operation);
        return std::nullopt;
    }
    return loadForChange(file, recordLength, operation, result);
}

// Writes the new contents next to `file` and renames them over it. A new file
// gets the usual permissions, a replaced one keeps its own (and its owner).
RecordFileResult replaceContents(const fs::path& file, std::string_view bytes, bool removing,
                                 const char* operation)
{
    // makeTempFile has already shown its message, so this failure is only logged; calling failure
    // would show it a second time.
    std::string shown;
    int errorNumber = 0;
    fs::path temp = makeTempFile(file, shown, errorNumber);
    if (temp.empty()) {
        WriteLogEntry(kLogError, errorNumber, std::string("RFM_ Fout in ") + operation + ". " + problemLine(shown));
        return {false, shown, 0, false, errorNumber};
    }
    std::string error;
    if (!ReplaceFileThroughTemporary(temp, file, bytes, &error, &errorNumber))
        return writeFailed(file, error, errorNumber, removing, operation);
    return {true, {}, 0};
}

// replaceContents for a change after which the record stands at `index`.
RecordFileResult replaceContentsAt(const fs::path& file, std::string_view bytes, bool removing,
                                   const char* operation, std::size_t index)
{
    RecordFileResult result = replaceContents(file, bytes, removing, operation);
    // Only a successful write gets a number: index 2 becomes record 3.
    if (result)
        result.number = static_cast<std::int32_t>(index + 1);
    return result;
}

// A change that brings `record` into the file, under the vehicle lock:
// `place(bytes, result)` puts it into the checked contents and gives its
// index, or leaves its refusal in `result` and gives nothing.
template <typename Place>
RecordFileResult putRecord(const fs::path& file, int recordLength, std::string_view record, const char* operation,
                           Place place)
{
    // The lock is held until the function returns, across the load, the placement and the rename.
    // When it cannot be taken, its failure text becomes the result.
    VehicleLock lock(VehicleLock::FolderFor(file));
    if (!lock)
        return {false, lock.failure(), 0};
    RecordFileResult result;
    std::optional<Contents> contents = loadForRecordChange(file, recordLength, record, operation, result);
    if (!contents)
        return result;
    // place runs only after the size check, so record.size() equals recordLength inside it.
    const std::optional<std::size_t> index = place(contents->bytes, result);
    if (!index)
        return result;
    return replaceContentsAt(file, contents->bytes, false, operation, *index);
}

bool numberInRange(std::int32_t number, std::size_t count)
{
    // Numbers are one-based; with count 0 no number is in range.
    return number >= 1 && static_cast<std::size_t>(number) <= count;
}

std::size_t insertPosition(std::string_view bytes, std::size_t recordLength, const GoesBeforeRule& goesBefore)
{
    std::size_t count = bytes.size() / recordLength;
    // The new record goes before the first record that goesBefore accepts. When none does, it goes
    // at the end. Example: three records with the rule first true at index 1 give position 1.
    for (std::size_t i = 0; i < count; ++i)
        if (goesBefore(bytes.substr(i * recordLength, recordLength)))
            return i;
    return count;
}

int fullYear(int year)
{
    // Two-digit years are read in the window 1980 to 2079: 24 becomes 2024 and 85 becomes 1985. A
    // year of 100 or more is returned unchanged.
    if (year >= 100)
        return year;
    return year < 80 ? 2000 + year : 1900 + year;
}

// MakeTempFileName; `shown` receives the message the user saw when it failed.
fs::path makeTempFile(const fs::path& forFile, std::string& shown, int& errorNumber)
{
    // Keeps and shows the message, then returns an empty path, which callers test as the failure.
    auto tell = [&shown](std::string text) {
        shown = std::move(text);
        ShowMessage(shown, kButtonsOk, kIconInformation);
        return fs::path();
    };
    fs::path folder = forFile.parent_path();
    // A bare file name has no parent, so the current folder is used.
    if (folder.empty())
        folder = ".";
    try {
        // is_directory without an error_code throws filesystem_error, which leads to the
        // fixed-name fallback below.
        if (!fs::is_directory(folder)) {
            return tell(std::string("Het tijdelijke bestand kon niet worden gemaakt omdat er geen ") +
                        "tijdelijke map is gevonden." + kCrLf + kCrLf + kTempRemedy);
        }
        std::string pattern = (folder / "ovXXXXXX.tmp").string();
        // The suffix length 4 keeps ".tmp" while the six X's are replaced. The file is created,
        // closed and left empty for the caller to overwrite.
        int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) {
            errorNumber = errno;
            return tell(std::string("Het tijdelijke bestand kon niet worden gemaakt omdat er geen ") +
                        "tijdelijk bestand is gevonden." + kCrLf + kCrLf + kTempRemedy);
        }
        ::close(fd);
        return pattern;
    } catch (const fs::filesystem_error& e) {
        fs::path fallback = folder / "ov_swap.tmp";
        std::error_code ec;
        // The fallback name is fixed, so an earlier leftover blocks it.
        if (fs::exists(fallback, ec)) {
            errorNumber = e.code().value();
            return tell(std::string("Er kon geen tijdelijk bestand worden gemaakt.") + kCrLf +
                        "Fout omschrijving: " + e.code().message() + " (nr. " +
                        std::to_string(e.code().value()) + ")." + kCrLf + kCrLf + "Oplossingen:" + kCrLf +
                        "-Controleer of er voldoende schijfruimte is." + kCrLf +
                        "-Indien mogelijk, verwijder het bestand " + (folder / "OV_SWAP.TMP").string() +
                        kCrLf + "-Controleer of u de juiste toegangsrechten heeft.");
        }
        // O_EXCL makes the open fail rather than reuse a file that appeared after the check.
        int fd = ::open(fallback.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            errorNumber = errno;
            return tell(std::string("Het tijdelijke bestand kon niet worden gemaakt omdat er geen ") +
                        "tijdelijk bestand is gevonden:" + kCrLf + fallback.string() + kCrLf + kCrLf +
                        kTempRemedy);
        }
        ::close(fd);
        return fallback;
    }
}

} // namespace

RecordFileInfo InspectRecordFile(const fs::path& file, int recordLength)
{
    // A path that is not a regular file leaves exists false and every count at zero.
    RecordFileInfo info;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return info;
    info.exists = true;
    std::uintmax_t size = fs::file_size(file, ec);
    // When the size cannot be read, or the length is not positive, the file counts as existing but
    // empty.
    if (ec || recordLength <= 0)
        return info;
    info.size = size;
    // Example: 250 bytes with records of 100 give count 2 and 50 stray bytes.
    info.tooLarge = size > kMaxRecordFileSize;
    info.count = static_cast<std::int32_t>(size / static_cast<std::uintmax_t>(recordLength));
    info.strayBytes = size % static_cast<std::uintmax_t>(recordLength);
    return info;
}

std::int32_t RecordCount(const fs::path& file, int recordLength, std::uintmax_t* strayBytes)
{
    RecordFileInfo info = InspectRecordFile(file, recordLength);
    if (strayBytes)
        *strayBytes = info.strayBytes;
    return info.count;
}

RecordRead ReadRecord(const fs::path& file, int recordLength, std::int32_t number)
{
    RecordRead read;
    if (recordLength <= 0) {
        read.endOfFile = true;
        return read;
    }
    // Pre-filled with recordLength NUL bytes, so a missing file or an out-of-range number still
    // yields a full-length record, flagged as end of file.
    read.bytes.assign(static_cast<std::size_t>(recordLength), '\0');
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        read.endOfFile = true;
        return read;
    }
    // The whole file is read to take one record; a trailing partial record is not counted.
    std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
    if (!bytes) {
        // Only a failed read clears ok; a missing file or a number out of range does not.
        read.ok = false;
        read.endOfFile = true;
        return read;
    }
    std::size_t count = bytes->size() / static_cast<std::size_t>(recordLength);
    if (!numberInRange(number, count)) {
        read.endOfFile = true;
        return read;
    }
    read.bytes = bytes->substr(static_cast<std::size_t>(number - 1) * recordLength, recordLength);
    return read;
}

RecordList ReadAllRecords(const fs::path& file, int recordLength)
{
    RecordList list;
    std::error_code ec;
    // A missing file gives an empty list that is still ok.
    if (recordLength <= 0 || !fs::exists(file, ec))
        return list;
    std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
    if (!bytes) {
        list.ok = false;
        // Measured again only to tell a too-large file from other read failures, because only that
        // case is logged.
        list.tooLarge = InspectRecordFile(file, recordLength).tooLarge;
        if (list.tooLarge)
            WriteLogEntry(kLogError, 0, "RFM_ Bestand te groot, niet gelezen: " + file.string());
        return list;
    }
    std::size_t len = static_cast<std::size_t>(recordLength);
    std::size_t count = bytes->size() / len;
    // Bytes after the last whole record are reported and left out of the list.
    list.strayBytes = bytes->size() % len;
    list.records.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        list.records.push_back(bytes->substr(i * len, len));
    return list;
}

std::int32_t FindLoadedRecord(std::string_view contents, int recordLength, const RecordIdentity& loaded)
{
    if (recordLength <= 0)
        return 0;
    const std::size_t len = static_cast<std::size_t>(recordLength);
    const std::size_t count = contents.size() / len;
    const bool inRange = numberInRange(loaded.number, count);
    // A number-only identity is trusted whenever it lies inside the file.
    if (loaded.bytes.empty())
        return inRange ? loaded.number : 0;
    // Loaded bytes of another length can match no record.
    if (loaded.bytes.size() != len)
        return 0;
    const auto at = [&](std::size_t index) { return contents.substr(index * len, len); };
    // The common case: the record still stands at its number, unchanged.
    if (inRange && at(static_cast<std::size_t>(loaded.number - 1)) == loaded.bytes)
        return loaded.number;
    // Records inserted or removed before it shift it by as many places; of
    // two equal records the nearer one is the one meant.
    const std::int64_t was = static_cast<std::int64_t>(loaded.number) - 1;
    std::int64_t best = -1;
    for (std::size_t i = 0; i < count; ++i) {
        if (at(i) != loaded.bytes)
            continue;
        const std::int64_t here = static_cast<std::int64_t>(i);
        // The strict comparison keeps the lower index when two copies are equally near. Example:
        // loaded as number 5 (index 4), with equal copies at indexes 1 and 6, the distances 3 and
        // 2 give index 6, so number 7.
        if (best < 0 || std::llabs(here - was) < std::llabs(best - was))
            best = here;
    }
    return best < 0 ? 0 : static_cast<std::int32_t>(best + 1);
}

std::string TellRecordChangedElsewhere(const fs::path& file)
{
    // Shown and logged as a warning; the text is returned for the caller's result.
    const std::string message(kRecordChangedElsewhereMessage);
    ShowMessage(message, kButtonsOk, kIconExclamation);
    WriteLogEntry(kLogWarning, 0, "RFM_ Record intussen elders gewijzigd of verwijderd, niets opgeslagen: " +
                                      file.string());
    return message;
}

LocatedRecord LocateRecord(const fs::path& file, int recordLength, const RecordIdentity& loaded)
{
    LocatedRecord located;
    VehicleLock lock(VehicleLock::FolderFor(file));
    // When the lock fails, busy is set and nothing is read.
    if (!lock) {
        lock.failure();
        located.busy = true;
        return located;
    }
    const RecordFileInfo info = InspectRecordFile(file, recordLength);
    std::optional<std::string> bytes;
    // A missing or too large file, or a non-positive length, leaves bytes empty, so nothing is
    // found.
    if (info.exists && !info.tooLarge && recordLength > 0)
        bytes = ReadFileBytes(file, kMaxRecordFileSize);
    const std::int32_t number = bytes ? FindLoadedRecord(*bytes, recordLength, loaded) : 0;
    if (number > 0) {
        const std::size_t len = static_cast<std::size_t>(recordLength);
        located.found = true;
        located.number = number;
        located.bytes = bytes->substr(static_cast<std::size_t>(number - 1) * len, len);
    } else if (!loaded.bytes.empty()) {
        located.changedElsewhere = true;
        TellRecordChangedElsewhere(file);
    }
    return located;
}

RecordFileResult WriteRecord(const fs::path& file, int recordLength, const RecordIdentity& loaded,
                             std::string_view record)
{
    const char* op = "WriteRecord";
    return putRecord(file, recordLength, record, op, [&](std::string& bytes, RecordFileResult& result) {
        std::optional<std::size_t> index =
            locateForChange(file, bytes, recordLength, loaded, "in wilt wijzigen", op, result);
        // The record replaces the old one in place, so the file keeps its length and order.
        if (index)
            bytes.replace(*index * record.size(), record.size(), record);
        return index;
    });
}

RecordFileResult WriteRecord(const fs::path& file, int recordLength, std::int32_t number,
                             std::string_view record)
{
    // Without bytes, the record at that number is overwritten whatever it holds now.
    return WriteRecord(file, recordLength, RecordIdentity{number, {}}, record);
}

RecordFileResult AppendRecord(const fs::path& file, int recordLength, std::string_view record)
{
    return putRecord(file, recordLength, record, "AppendRecord",
                     [&](std::string& bytes, RecordFileResult&) -> std::optional<std::size_t> {
                         bytes.append(record);
                         // The index of the appended record is the new count minus one: three
                         // records grow to four, giving index 3, number 4. A missing file starts
                         // empty and is created with this record.
                         return bytes.size() / record.size() - 1;
                     });
}

RecordFileResult InsertRecordInOrder(const fs::path& file, int recordLength, std::string_view record,
                                     const GoesBeforeRule& goesBefore)
{
    return putRecord(file, recordLength, record, "InsertRecordInOrder",
                     [&](std::string& bytes, RecordFileResult&) -> std::optional<std::size_t> {
                         const std::size_t at = insertPosition(bytes, record.size(), goesBefore);
                         // The record is inserted at the position insertPosition finds among the
                         // current contents.
                         bytes.insert(at * record.size(), record);
                         return at;
                     });
}

RecordFileResult RemoveRecord(const fs::path& file, int recordLength, std::int32_t number)
{
    return RemoveRecord(file, recordLength, RecordIdentity{number, {}});
}

RecordFileResult RemoveRecord(const fs::path& file, int recordLength, const RecordIdentity& loaded)
{
    const char* op = "RemoveRecord";
    VehicleLock lock(VehicleLock::FolderFor(file));
    if (!lock)
        return {false, lock.failure(), 0};
    std::error_code ec;
    // A missing file is refused before the length check, with the month overview's remedies.
    if (!fs::exists(file, ec))
        return removeFromMissingFile(file, op);
    if (recordLength <= 0)
        return wrongRecordSize(file, 0, recordLength, op);
    RecordFileResult result;
    std::optional<Contents> contents = loadForChange(file, recordLength, op, result);
    if (!contents)
        return result;
    // The file disappeared between the check and the load.
    if (!contents->existed) // vanished since the check above
        return removeFromMissingFile(file, op);
    std::optional<std::size_t> index =
        locateForChange(file, contents->bytes, recordLength, loaded, "uit wilt verwijderen", op, result);
    if (!index)
        return result;
    std::size_t len = static_cast<std::size_t>(recordLength);
    // Removing the only record deletes the file rather than leaving it empty. fs::remove returns
    // false when there was nothing to delete.
    if (contents->bytes.size() == len) {
        // A month without entries has no file.
        if (!fs::remove(file, ec) || ec)
            return writeFailed(file, ec ? ec.message() : "het bestand bestaat niet meer", ec.value(), true, op);
        // The number returned is the position the removed record held.
        return {true, {}, static_cast<std::int32_t>(*index + 1)};
    }
    contents->bytes.erase(*index * len, len);
    return replaceContentsAt(file, contents->bytes, true, op, *index);
}

RecordFileResult MoveRecord(const fs::path& fromFile, std::int32_t number, const fs::path& toFile,
                            int recordLength, std::string_view record, const GoesBeforeRule& goesBefore)
{
    return MoveRecord(fromFile, RecordIdentity{number, {}}, toFile, recordLength, record, goesBefore);
}

RecordFileResult MoveRecord(const fs::path& fromFile, const RecordIdentity& loaded, const fs::path& toFile,
                            int recordLength, std::string_view record, const GoesBeforeRule& goesBefore)
{
    const char* op = "MoveRecord";
    // A record of the wrong length is refused before the lock is taken, and the message names the
    // target file.
    if (recordLength <= 0 || record.size() != static_cast<std::size_t>(recordLength))
        return wrongRecordSize(toFile, record.size(), recordLength, op);
    const fs::path folder = VehicleLock::FolderFor(fromFile);
    // Only the source file's folder is locked.
    VehicleLock lock(folder);
    if (!lock)
        return {false, lock.failure(), 0};
    std::error_code ec;
    if (!fs::exists(fromFile, ec))
        return removeFromMissingFile(fromFile, op);
    RecordFileResult result;
    std::optional<Contents> from = loadForChange(fromFile, recordLength, op, result);
    if (!from)
        return result;
    std::optional<std::size_t> index =
        locateForChange(fromFile, from->bytes, recordLength, loaded, "uit wilt verwijderen", op, result);
    if (!index)
        return result;
    std::size_t len = static_cast<std::size_t>(recordLength);

    // equivalent fails when either file is missing, and that counts as two different files.
    bool sameFile = fs::equivalent(fromFile, toFile, ec) && !ec;
    if (sameFile) {
        // Within one file, the record is taken out first, so its own old copy cannot decide its
        // new position; the file is written once.
        from->bytes.erase(*index * len, len);
        std::size_t at = insertPosition(from->bytes, len, goesBefore);
        from->bytes.insert(at * len, record);
        return replaceContentsAt(fromFile, from->bytes, false, op, at);
    }

    // A missing target loads as empty, and the record becomes its first.
    std::optional<Contents> to = loadForChange(toFile, recordLength, op, result);
    if (!to)
        return result;
    std::string fromAfter = from->bytes;
    fromAfter.erase(*index * len, len);
    std::string toAfter = to->bytes;
    std::size_t at = insertPosition(toAfter, len, goesBefore);
    toAfter.insert(at * len, record);

    // Both files change as one: a month without entries has no file.
    MultiFileChange change(folder);
    // A target that did not exist is staged with no old contents. A source left empty is staged
    // with no new contents, so the change deletes it.
    change.stage(toFile, to->existed ? std::optional<std::string>(std::move(to->bytes)) : std::nullopt,
                 std::move(toAfter));
    change.stage(fromFile, std::move(from->bytes),
                 fromAfter.empty() ? std::nullopt : std::optional<std::string>(std::move(fromAfter)));
    std::string error;
    int errorNumber = 0;
    if (!change.commit(&error, &errorNumber))
        return writeFailed(toFile, error, errorNumber, false, op);
    // The number is the record's position in the target file.
    return {true, {}, static_cast<std::int32_t>(at + 1)};
}

RecordFileResult ReorderRecords(const fs::path& file, int recordLength, const RecordOrder& order)
{
    const char* op = "ReorderRecords";
    if (recordLength <= 0)
        return wrongRecordSize(file, 0, recordLength, op);
    VehicleLock lock(VehicleLock::FolderFor(file));
    if (!lock)
        return {false, lock.failure(), 0};
    RecordFileResult result;
    std::optional<Contents> contents = loadForChange(file, recordLength, op, result);
    if (!contents)
        return result;
    const std::size_t len = static_cast<std::size_t>(recordLength);
    std::vector<std::string> records;
    for (std::size_t at = 0; at < contents->bytes.size(); at += len)
        records.push_back(contents->bytes.substr(at, len));
    // order receives every record and must return each index exactly once.
    const std::vector<std::size_t> newOrder = order(records);
    std::vector<bool> used(records.size(), false);
    std::string bytes;
    bytes.reserve(contents->bytes.size());
    for (std::size_t index : newOrder) {
        // An index out of range or used twice refuses the whole reorder, reported with the length
        // assembled so far.
        if (index >= records.size() || used[index])
            return wrongRecordSize(file, bytes.size(), recordLength, op);
        used[index] = true;
        bytes += records[index];
    }
    // Catches an order that leaves indexes out.
    if (bytes.size() != contents->bytes.size())
        return wrongRecordSize(file, bytes.size(), recordLength, op);
    // An unchanged order succeeds without writing and returns number 0; a missing file also ends
    // here.
    if (bytes == contents->bytes)
        return {true, {}, 0};
    return replaceContents(file, bytes, false, op);
}

std::optional<FileMonth> MonthOfRecordFileName(std::string_view fileName)
{
    // The name is month then four-digit year, with the month unpadded: "32024" gives month 3 and
    // 2024, and "122024" gives month 12 and 2024. The extension is ignored.
    const std::string_view stem = fileName.substr(0, fileName.find('.'));
    if (stem.size() != 5 && stem.size() != 6)
        return std::nullopt;
    int value = 0;
    for (char c : stem) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    const int year = value % 10000;
    const int month = value / 10000;
    // The year range matches the fullYear window of 1980 to 2079.
    if (year < 1980 || year > 2079 || month < 1 || month > 12)
        return std::nullopt;
    return FileMonth{month, year};
}

std::string MonthFileKeyOf(int month, int year)
{
    // The inverse of MonthOfRecordFileName: month 3 of year 24 gives "32024".
    return std::to_string(month) + std::to_string(fullYear(year));
}

fs::path MonthFilePath(const fs::path& vehicleFolder, std::string_view extension, int month, int year)
{
    std::string name = MonthFileKeyOf(month, year) + "." + std::string(extension);
    // An existing file that differs only in case is used under its own name, so no second file
    // appears beside it.
    if (std::optional<fs::path> existing = FindFileIgnoreCase(vehicleFolder, name))
        return *existing;
    return vehicleFolder / name;
}

void ForEachMonthFile(const fs::path& vehicleFolder, std::string_view extension, int firstMonth,
                      int firstYear, int lastMonth, int lastYear, const MonthFileAction& action)
{
    // A month outside 1..12 visits nothing.
    if (firstMonth < 1 || firstMonth > 12 || lastMonth < 1 || lastMonth > 12)
        return;
    int month = firstMonth;
    int year = fullYear(firstYear);
    int endYear = fullYear(lastYear);
    // Both ends are included: November 2023 to February 2024 tries 11, 12, 1 and 2. A start after
    // the end runs no step. Months without a regular file are skipped.
    while (year < endYear || (year == endYear && month <= lastMonth)) {
        fs::path file = MonthFilePath(vehicleFolder, extension, month, year);
        std::error_code ec;
        if (fs::is_regular_file(file, ec))
            action(file, month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

fs::path MakeTempFileName(const fs::path& forFile)
{
    std::string shown;
    int errorNumber = 0;
    // The message is already shown by makeTempFile; an empty path reports failure.
    return makeTempFile(forFile, shown, errorNumber);
}

} // namespace odavo
