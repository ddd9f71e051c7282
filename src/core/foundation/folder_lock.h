#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace odavo {

// Advisory lock of one folder across processes, so that two programs (a second
// window, odavo-cli, a restore) changing the same files never lose each
// other's update. Every read-modify-write of a file holds the lock of the
// folder that owns the file from before it reads until after it renamed the
// new contents into place.
//
// The lock is flock(2) on the folder itself, so no file is left in it. Where
// the file system cannot lock a folder (some network file systems) it falls
// back to the file ".odavo.lock" in the folder, made once and left in place
// (removing it would race with a waiting process). Within one process the
// lock is re-entrant: nested scopes on the same folder share the one hold, so
// a writer may call other writers.
//
// When neither can be locked (a missing folder, a file system without locks)
// the scope goes on without a lock: any write there fails on its own.
// Only a lock that another process keeps for longer than the wait makes
// `locked()` false. Taking the lock from the operating system also finishes a
// change of several files that a killed process left in the folder's journal
// (change_journal.h).
class FolderLock {
public:
    static constexpr std::string_view kLockFileName = ".odavo.lock";
    static constexpr std::chrono::milliseconds kDefaultWait{15000};

    // Waits as long as SetFolderLockWait says (kDefaultWait unless changed).
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False only when another process held the lock for the whole wait.
    bool locked() const { return m_locked; }
    // True for the scope that took the lock from the operating system (not a
    // nested one of the same process).
    bool outermost() const { return m_outermost; }
    const std::filesystem::path& folder() const { return m_folder; }

    // The folder whose lock guards `file`: its own folder, or for a file in
    // the "Data" subfolder of a vehicle folder (one that holds its own name +
    // ".ini") the vehicle folder, so one lock covers all files of a vehicle.
    static std::filesystem::path FolderFor(const std::filesystem::path& file);

private:
    std::filesystem::path m_folder;
    std::string m_key;
    bool m_locked = false;
    bool m_counted = false;
    bool m_outermost = false;
};

// Marks a folder as in use by this process for as long as the object lives
// (a shared open-file-description lock on the folder), so another process can
// tell that it is open elsewhere. Never waits, never blocks a writer, and
// leaves no file behind. One mark per folder per process.
class FolderUseMark {
public:

    FolderUseMark() = default;
    explicit FolderUseMark(const std::filesystem::path& folder);
    ~FolderUseMark();
    FolderUseMark(FolderUseMark&& other) noexcept;
    FolderUseMark& operator=(FolderUseMark&& other) noexcept;

    // True when the mark is held (false when the folder cannot take one).
    bool held() const { return m_fd >= 0; }
    // True when another process held the mark when this one was asked for.
    bool usedElsewhere() const { return m_usedElsewhere; }

private:
    int m_fd = -1;
    bool m_usedElsewhere = false;
};

// How long a lock waits for another process from now on (for the whole
// process); returns the wait it replaces. Tests of a busy folder shorten it.
std::chrono::milliseconds SetFolderLockWait(std::chrono::milliseconds wait);

// True for the name of the fall-back lock file.
bool IsFolderLockFileName(std::string_view name);

}  // namespace odavo
