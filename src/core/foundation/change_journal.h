#pragma once

#include "foundation/folder_lock.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Changes that touch several files of one folder (a record moved to
// another month, a trip with its follow-up corrections, a conversion of all
// files) happen whole or not at all, even when the program is killed half-way.
//
//     VehicleLock lock(vehicleFolder);          // store/vehicle_lock.h: every
//     if (!lock) return lock.failure();           // read-modify-write
//     MultiFileChange change(vehicleFolder);
//     change.stage(fileA, oldBytesA, newBytesA);  // nullopt: missing / delete
//     change.stage(fileB, oldBytesB, newBytesB);
//     if (!change.commit(&error)) ...             // nothing changed
//
// `commit` first writes the journal ".odavo-journal" in the folder
// (atomically): each file's name, a fingerprint of its state before and after,
// and its new contents. Then every file is replaced atomically and the journal
// is removed. Whoever takes the folder's lock next (FolderLock: opening the
// vehicle, any writer; `odavo-cli check` reports it) finds a journal left by a
// killed process and finishes the change: each file still in its before state
// gets its after state. So after any kill every file is in its before state
// (no journal) or all are in their after state. WriteFilesAtomically
// (atomic_file.h) is the same for callers that hold the old and new bytes.
//
// A single-file change needs none of this: the atomic rename already makes
// it whole. Files named in a journal lie in the folder or its "Data"
// subfolder (the lock folder of FolderLock::FolderFor).

// The journal's file name and the names of a journal put aside because it
// could not be finished (".odavo-journal.bewaard").
inline constexpr std::string_view kChangeJournalName = ".odavo-journal";
inline constexpr std::string_view kKeptJournalName = ".odavo-journal.bewaard";

class MultiFileChange {
public:
    explicit MultiFileChange(std::filesystem::path vehicleFolder);

    // `file` will hold `after` (nullopt: it is removed); `before` is what it
    // holds now (nullopt: missing), read by the caller under the lock.
    void stage(const std::filesystem::path& file, std::optional<std::string> before,
               std::optional<std::string> after);
    // As above, reading `before` from the file now.
    bool stage(const std::filesystem::path& file, std::optional<std::string> after);

    // Writes the journal, changes the files, removes the journal. On failure
    // the files are put back as they were (or, when even that fails, the
    // journal stays for the next lock holder), `error` says why and
    // `errorNumber` receives the system's error number when there was one.
    bool commit(std::string* error = nullptr, int* errorNumber = nullptr);

private:
    struct Entry {
        std::filesystem::path file;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    std::filesystem::path m_folder;
    std::vector<Entry> m_entries;
};

// What finishing a left-over journal did.
struct JournalRecovery {
    bool found = false;      // a journal was there
    bool finished = false;   // every file is in its after state, journal removed
    std::vector<std::filesystem::path> conflicts;  // files in neither state (left alone)
    std::string problem;     // why it could not be finished (Dutch, one line)
};

// Finishes a change left by a killed process. The caller holds the folder's
// lock (FolderLock does this itself when it takes the lock). A journal that cannot be read, or
// names files changed by something else meanwhile, is put aside as
// ".odavo-journal.bewaard" after finishing what it safely can, with a log
// line and a message.
JournalRecovery RecoverPendingChange(const std::filesystem::path& vehicleFolder);

// True for names the store uses for its own bookkeeping in a vehicle folder:
// lock files and journals (kept or pending). They are no records.
bool IsStoreBookkeepingName(std::string_view fileName);

// Removes the store's own left-over temporary files of a vehicle folder and
// its "Data" subfolder: only names the store makes, only regular files, only
// files at least `minimumAge` old, so a writer busy in another process is
// never disturbed. Returns the number removed (each is logged).
int RemoveStaleTemporaryFiles(const std::filesystem::path& vehicleFolder,
                              std::chrono::seconds minimumAge = std::chrono::seconds(60));

}  // namespace odavo
