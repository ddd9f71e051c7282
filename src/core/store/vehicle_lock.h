#pragma once

#include "foundation/change_journal.h"
#include "foundation/folder_lock.h"

#include <filesystem>
#include <string>

namespace odavo {

// The lock of a vehicle folder around every read-modify-write of its files
// (FolderLock: re-entrant within the process, waits for another process,
// finishes a change a killed process left in the folder's journal before the
// holder reads anything). Changes of several files go through
// MultiFileChange (foundation/change_journal.h) while the lock is held.
class VehicleLock {
public:
    explicit VehicleLock(const std::filesystem::path& vehicleFolder) : m_lock(vehicleFolder) {}
    // The folder whose lock guards `file` (the vehicle folder for its files
    // and for those of its "Data" subfolder).
    static std::filesystem::path FolderFor(const std::filesystem::path& file) { return FolderLock::FolderFor(file); }

    explicit operator bool() const { return m_lock.locked(); }
    // Shows and logs, and returns, the message for a lock that another
    // program kept for the whole wait.
    std::string failure() const;

private:
    FolderLock m_lock;
};

}  // namespace odavo
