/*
 * Carries out, and after a kill finishes, changes that must reach several files of a vehicle
 * folder together. MultiFileChange collects each file's before and after bytes through stage();
 * commit() encodes them into a checksummed journal, writes it atomically, replaces each file and
 * removes the journal, putting files back from memory when a replacement fails.
 * RecoverPendingChange decodes a left-over journal with parseJournal and compares each file's
 * current fingerprint with the recorded before and after states. It moves files still in their
 * before state forward and puts the journal aside when a file is in neither state. The encoding
 * side (putU32, putU64, putFingerprint) and the decoding side (Reader) share one layout, so they
 * must change together.
 */
#include "foundation/change_journal.h"

#include "foundation/atomic_file.h"
#include "foundation/file_names.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/text.h"

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// A journal is these bytes, a 4-byte entry count, the entries, then an 8-byte FNV-1a sum of
// everything before it; all numbers are little-endian.
constexpr std::string_view kMagic = "ODAVOJ1\n";

// A journal holds whole files; none the program changes together comes near this.
constexpr std::uintmax_t kMaxJournalSize = 4ull * 1024 * 1024 * 1024;

// A file's state without its bytes. A missing file is all zero, so two missing files compare
// equal. An empty existing file has exists true, so it differs from a missing one.
struct Fingerprint {
    bool exists = false;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const Fingerprint&) const = default;
};

// 64-bit FNV-1a with its standard offset basis and prime. It serves both as each entry's content
// hash and as the journal's checksum.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ULL)
{
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// Crash tests stop a real process at a chosen point of a change:
// ODAVO_TEST_STOP_IN_CHANGE=0 ends it just before the journal is written,
// N >= 1 once the journal is on disk and N - 1 files have their new bytes.
// It ends as a kill would: at once, without cleaning up.
void stopHereWhenTestAsks(long point)
{
    // Read once, on the first call; an unset or empty variable gives -1, which no stop point (0 or
    // more) matches.
    static const long chosen = [] {
        const char* text = std::getenv("ODAVO_TEST_STOP_IN_CHANGE");
        return text && *text ? std::strtol(text, nullptr, 10) : -1L;
    }();
    // _Exit skips destructors and atexit handlers, so temporary files and the journal stay behind
    // as after a kill.
    if (chosen == point)
        std::_Exit(137);
}

// A nullopt state (missing file) gives the all-zero fingerprint.
Fingerprint fingerprintOf(const std::optional<std::string>& bytes)
{
    if (!bytes)
        return {};
    return {true, bytes->size(), fnv1a(*bytes)};
}

void putU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }

// Least significant byte first: 0x01020304 is stored as 04 03 02 01.
void putU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putU64(std::string& out, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putFingerprint(std::string& out, const Fingerprint& f)
{
    putU8(out, f.exists ? 1 : 0);
    putU64(out, f.size);
    putU64(out, f.hash);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool take(std::size_t n, std::string_view& out)
    {
        // Written as a subtraction because m_at never exceeds the size; m_at + n could overflow
        // for a huge length read from a damaged journal.
        if (m_bytes.size() - m_at < n)
            return false;
        out = m_bytes.substr(m_at, n);
        m_at += n;
        return true;
    }
    bool u64(std::uint64_t& v, int width = 8)
    {
        std::string_view raw;
        if (!take(static_cast<std::size_t>(width), raw))
            return false;
        v = 0;
        // Rebuilds a little-endian number of `width` bytes by shifting in the last byte first;
        // widths 1 and 4 serve the flag, count and name length.
        for (int i = width - 1; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(raw[static_cast<std::size_t>(i)]);
        return true;
    }
    bool fingerprint(Fingerprint& f)
    {
        std::uint64_t exists = 0;
        // The exists flag is one byte and must be 0 or 1; any other value marks the journal as
        // damaged.
        if (!u64(exists, 1) || exists > 1 || !u64(f.size) || !u64(f.hash))
            return false;
        f.exists = exists == 1;
        return true;
    }
    std::size_t at() const { return m_at; }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

struct JournalEntry {
    std::string name;  // relative to the vehicle folder, "/" between parts
    Fingerprint before;
    Fingerprint after;
    // Points into the journal's bytes, so it is only valid while the buffer read from disk lives.
    std::string_view afterBytes;
};

// A name from a journal may only point into the vehicle folder or its Data
// subfolder: a damaged or planted journal must never write elsewhere.
bool isSafeJournalName(std::string_view name)
{
    // Splits on '/': "Data/a" gives {"Data", "a"}, "a" gives {"a"}, and "" or "Data/" yields an
    // empty part that the check below rejects.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = name.find('/', start);
        // When no slash is left, substr(start, npos) takes the rest of the name.
        parts.push_back(name.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    // At most two parts, and a first part of two must be Data in any letter case.
    if (parts.size() > 2 || (parts.size() == 2 && !EqualsIgnoreCase(parts[0], "Data")))
        return false;
    for (std::string_view part : parts)
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos ||
            part.find('\\') != std::string_view::npos)
            return false;
    // A journal may not name lock files or journals, so finishing one cannot overwrite the store's
    // own bookkeeping.
    return !IsStoreBookkeepingName(parts.back());
}

std::optional<std::vector<JournalEntry>> parseJournal(std::string_view bytes)
{
    // 20 bytes is the smallest journal: magic, count and checksum with no entries.
    if (bytes.size() < kMagic.size() + 4 + 8 || bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    // The checksum covers everything but its own last 8 bytes.
    std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader check(bytes.substr(bytes.size() - 8));
    std::uint64_t sum = 0;
    if (!check.u64(sum) || sum != fnv1a(body))
        return std::nullopt;
    Reader r(body);
    std::string_view skip;
    // Cannot fail, since the size and magic were checked above.
    r.take(kMagic.size(), skip);
    std::uint64_t count = 0;
    if (!r.u64(count, 4))
        return std::nullopt;
    std::vector<JournalEntry> entries;
    // A false count cannot loop long: every entry needs at least 38 bytes, so reading stops at the
    // end of the body.
    for (std::uint64_t i = 0; i < count; ++i) {
        JournalEntry e;
        std::uint64_t nameLength = 0;
        std::string_view name;
        if (!r.u64(nameLength, 4) || !r.take(nameLength, name) || !isSafeJournalName(name))
            return std::nullopt;
        e.name = std::string(name);
        if (!r.fingerprint(e.before) || !r.fingerprint(e.after))
            return std::nullopt;
        // The new bytes follow the fingerprints only for a file that exists afterwards; a huge
        // recorded size fails here instead of reading past the end.
        if (e.after.exists && !r.take(e.after.size, e.afterBytes))
            return std::nullopt;
        if (e.after.exists && fnv1a(e.afterBytes) != e.after.hash)
            return std::nullopt;
        entries.push_back(std::move(e));
    }
    // Bytes left after the last entry mean the count and body disagree.
    if (r.at() != body.size())
        return std::nullopt;
    return entries;
}

// Puts a file into a state: new contents atomically, or removed.
bool putState(const fs::path& file, const std::optional<std::string_view>& bytes, std::string* error,
              int* errorNumber = nullptr)
{
    // Nullopt means the file is removed rather than written.
    if (bytes)
        return WriteFileAtomically(file, *bytes, error, errorNumber);
    std::error_code ec;
    // Removing a file that is already missing sets no error, so putting a missing state twice
    // succeeds.
    fs::remove(file, ec);
    if (ec) {
        if (error)
            *error = ec.message();
        if (errorNumber)
            *errorNumber = ec.value();
        return false;
    }
    // Flushes the folder so the removal survives a power cut, as an atomic write's rename does.
    SyncFolder(file.parent_path());
    return true;
}

std::string journalPathText(const fs::path& folder) { return (folder / std::string(kChangeJournalName)).string(); }

// Where `file` lies relative to `folder`: its name, or "Data/" + name.
std::optional<std::string> nameInFolder(const fs::path& folder, const fs::path& file)
{
    std::error_code ec;
    // A bare file name has an empty parent, which stands for the current folder.
    fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // equivalent needs both paths to exist; when one is missing it sets ec and the file counts as
    // outside.
    if (fs::equivalent(parent, folder, ec) && !ec)
        return file.filename().string();
    ec.clear();
    // The returned name keeps the folder's spelling on disk, such as "data/x"; isSafeJournalName
    // accepts any case of Data.
    if (EqualsIgnoreCase(parent.filename().string(), "Data") && fs::equivalent(parent.parent_path(), folder, ec) &&
        !ec)
        return parent.filename().string() + "/" + file.filename().string();
    return std::nullopt;
}

}  // namespace

// ---- MultiFileChange ----

MultiFileChange::MultiFileChange(fs::path vehicleFolder) : m_folder(std::move(vehicleFolder)) {}

void MultiFileChange::stage(const fs::path& file, std::optional<std::string> before,
                            std::optional<std::string> after)
{
    // Paths are compared as values. Staging a file again keeps its first before state and takes
    // only the new after state, so the journal records the state read under the lock.
    for (Entry& e : m_entries) {
        if (e.file == file) {
            e.after = std::move(after);
            return;
        }
    }
    m_entries.push_back({file, std::move(before), std::move(after)});
}

bool MultiFileChange::stage(const fs::path& file, std::optional<std::string> after)
{
    std::error_code ec;
    std::optional<std::string> before;
    // ReadFileBytes refuses files over 4 GiB and non-regular files, and then nothing is staged.
    if (fs::exists(file, ec)) {
        before = ReadFileBytes(file, kMaxJournalSize);
        if (!before)
            return false;
    }
    stage(file, std::move(before), std::move(after));
    return true;
}

bool MultiFileChange::commit(std::string* error, int* errorNumber)
{
    // One file is whole by its atomic replacement alone.
    if (m_entries.size() == 1) {
        const Entry& e = m_entries.front();
        if (!nameInFolder(m_folder, e.file)) {
            if (error)
                *error = "bestand ligt buiten de voertuigmap: " + e.file.string();
            return false;
        }
        return putState(e.file, e.after ? std::optional<std::string_view>(*e.after) : std::nullopt, error,
                        errorNumber);
    }
    // The journal first: once it is on disk the change will be finished.
    std::string journal(kMagic);
    // The entry count is encoded in 32 bits.
    putU32(journal, static_cast<std::uint32_t>(m_entries.size()));
    for (const Entry& e : m_entries) {
        std::optional<std::string> name = nameInFolder(m_folder, e.file);
        if (!name || !isSafeJournalName(*name)) {
            if (error)
                *error = "bestand ligt buiten de voertuigmap: " + e.file.string();
            return false;
        }
        putU32(journal, static_cast<std::uint32_t>(name->size()));
        journal += *name;
        putFingerprint(journal, fingerprintOf(e.before));
        putFingerprint(journal, fingerprintOf(e.after));
        // Only the after bytes are stored; the before state is just a fingerprint, so recovery can
        // only move files forward, never back.
        if (e.after)
            journal += *e.after;
    }
    // The checksum is appended last and covers the magic, the count and all entries.
    putU64(journal, fnv1a(journal));
    const fs::path journalPath = m_folder / std::string(kChangeJournalName);
    stopHereWhenTestAsks(0);
    // When the journal cannot be written, no file has been touched yet.
    if (!WriteFileAtomically(journalPath, journal, error, errorNumber))
        return false;

    std::size_t done = 0;
    std::string why;
    int whyNumber = 0;
    for (; done < m_entries.size(); ++done) {
        // Stop point 1 is the journal on disk with no file changed; point N stops before file N.
        stopHereWhenTestAsks(static_cast<long>(done) + 1);
        const Entry& e = m_entries[done];
        // Stops at the first failure, leaving `done` as the index of the file that failed.
        if (!putState(e.file, e.after ? std::optional<std::string_view>(*e.after) : std::nullopt, &why, &whyNumber))
            break;
    }
    bool rolledBack = true;
    if (done < m_entries.size()) {
        // Put back what was already changed, so the caller's failure means
        // nothing changed.
        for (std::size_t i = 0; i < done; ++i) {
            const Entry& e = m_entries[i];
            // Restores from the before bytes held in memory; a failure here is noted but not
            // reported to the caller.
            if (!putState(e.file, e.before ? std::optional<std::string_view>(*e.before) : std::nullopt, nullptr))
                rolledBack = false;
        }
        if (error)
            *error = why;
        // A failure that was no system error leaves whyNumber 0, and then the caller's errorNumber
        // stays as it was.
        if (errorNumber && whyNumber != 0)
            *errorNumber = whyNumber;
        // The journal stays because the files rolled back are in their before state and the others
        // in their after state, which recovery brings forward to the after state.
        if (!rolledBack) {
            // The journal stays: the next lock holder finishes the change.
            WriteLogEntry(kLogError, 0, "RFM_ Wijziging niet teruggedraaid, journaal blijft: " + journalPathText(m_folder));
            return false;
        }
    }
    std::error_code ec;
    // Reached after success or a full rollback; the result is false after a rollback.
    fs::remove(journalPath, ec);
    SyncFolder(m_folder);
    return done == m_entries.size();
}

// ---- recovery ----

JournalRecovery RecoverPendingChange(const fs::path& vehicleFolder)
{
    JournalRecovery result;
    const fs::path journalPath = vehicleFolder / std::string(kChangeJournalName);
    std::error_code ec;
    // An error while checking counts as no journal.
    if (!fs::exists(journalPath, ec))
        return result;
    result.found = true;

    // On POSIX the rename replaces an earlier kept journal. A failed rename is ignored, yet the
    // log line and message still follow.
    auto putAside = [&](const std::string& problem) {
        result.problem = problem;
        fs::path kept = vehicleFolder / std::string(kKeptJournalName);
        std::error_code renameEc;
        fs::rename(journalPath, kept, renameEc);
        SyncFolder(vehicleFolder);
        WriteLogEntry(kLogError, 0, "RFM_ Onderbroken wijziging niet afgemaakt in " + vehicleFolder.string() + ": " +
                                        problem + " Journaal bewaard als " + kept.string() + ".");
        ShowMessage("Een onderbroken wijziging van de gegevens in " + vehicleFolder.string() +
                        " kon niet volledig worden afgemaakt: " + problem + "\r\n\r\nOplossingen:\r\n"
                        "-Controleer de gegevens van deze maanden in het maandoverzicht.\r\n"
                        "-Het journaal van de wijziging is bewaard als " + kept.string() + ".",
                    kButtonsOk, kIconExclamation);
    };

    // An unreadable journal and a damaged one are handled alike.
    std::optional<std::string> bytes = ReadFileBytes(journalPath, kMaxJournalSize);
    std::optional<std::vector<JournalEntry>> entries;
    if (bytes)
        entries = parseJournal(*bytes);
    if (!entries) {
        putAside("het journaal is onleesbaar of beschadigd.");
        return result;
    }
    for (const JournalEntry& e : *entries) {
        fs::path file = vehicleFolder / fs::path(e.name);
        // A two-part name points into the Data subfolder; its spelling on disk is looked up
        // ignoring case and used when found.
        if (e.name.find('/') != std::string::npos) {
            // The Data folder as it is spelled on disk.
            std::string sub = e.name.substr(0, e.name.find('/'));
            fs::path folder = vehicleFolder / sub;
            if (auto found = FindFileIgnoreCase(vehicleFolder, sub))
                folder = *found;
            file = folder / e.name.substr(e.name.find('/') + 1);
        }
        std::optional<std::string> now;
        struct stat st {};
        // lstat does not follow links, so a link or folder at that name is a conflict; a missing
        // file keeps `now` as nullopt.
        if (::lstat(file.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                result.conflicts.push_back(file);
                continue;
            }
            now = ReadFileBytes(file, kMaxJournalSize);
            if (!now) {
                result.conflicts.push_back(file);
                continue;
            }
        }
        Fingerprint current = fingerprintOf(now);
        // Already in its after state: a killed commit got past this file.
        if (current == e.after)
            continue;
        // In neither state: another program changed it, so it is left alone while the other files
        // are still finished.
        if (!(current == e.before)) {
            result.conflicts.push_back(file);
            continue;
        }
        std::string why;
        // On failure the journal stays in place with finished false; files already moved forward
        // are in their after state and will be skipped on the next try.
        if (!putState(file, e.after.exists ? std::optional<std::string_view>(e.afterBytes) : std::nullopt, &why)) {
            // Cannot write now (a full disk): the journal stays for the next try.
            result.problem = file.string() + " kan niet worden geschreven (" + why + ").";
            WriteLogEntry(kLogError, 0, "RFM_ Onderbroken wijziging nog niet afgemaakt: " + result.problem);
            return result;
        }
    }
    // Conflicts put the journal aside only after every other file was finished.
    if (!result.conflicts.empty()) {
        std::string names;
        for (const fs::path& f : result.conflicts)
            names += (names.empty() ? "" : ", ") + f.string();
        putAside("de bestanden " + names + " zijn intussen door een ander programma gewijzigd en zijn niet aangepast.");
        return result;
    }
    fs::remove(journalPath, ec);
    SyncFolder(vehicleFolder);
    result.finished = true;
    WriteLogEntry(kLogInformation, 0, "Onderbroken wijziging afgemaakt in " + vehicleFolder.string() + " (" +
                                          std::to_string(entries->size()) + " bestanden).");
    return result;
}

bool IsStoreBookkeepingName(std::string_view fileName)
{
    return IsFolderLockFileName(fileName) || fileName == kChangeJournalName || fileName == kKeptJournalName;
}

int RemoveStaleTemporaryFiles(const fs::path& vehicleFolder, std::chrono::seconds minimumAge)
{
    // The Data subfolder is found ignoring letter case.
    std::vector<fs::path> folders{vehicleFolder};
    if (auto data = FindFileIgnoreCase(vehicleFolder, "Data"))
        folders.push_back(*data);
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (const fs::path& folder : folders) {
        // A vehicle holds a file per kind and month, read on every opening:
        // the names are looked at as the system gives them, and only a
        // temporary file's name becomes a path.
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
        if (!listing)
            continue;
        while (const dirent* entry = ::readdir(listing.get())) {
            if (!IsTemporaryFileName(entry->d_name))
                continue;
            const fs::path path = folder / entry->d_name;
            std::error_code typeEc;
            // Does not follow links; links, folders and entries whose status fails are skipped.
            if (!fs::is_regular_file(fs::symlink_status(path, typeEc)))
                continue;
            auto written = fs::last_write_time(path, typeEc);
            // Files younger than minimumAge (60 seconds by default) may still be in use by a
            // writer.
            if (typeEc || now - written < minimumAge)
                continue;
            // Only successful removals are counted and logged.
            if (fs::remove(path, typeEc) && !typeEc) {
                ++removed;
                WriteLogEntry(kLogInformation, 0, "Achtergebleven tijdelijk bestand verwijderd: " + path.string());
            }
        }
    }
    return removed;
}

}  // namespace odavo
