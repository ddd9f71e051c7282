#include "foundation/folder_lock.h"

#include "foundation/change_journal.h"
#include "foundation/log.h"
#include "foundation/file_names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// The locks this process holds: one descriptor per folder with a count of
// the scopes that share it.
struct Hold {
    int fd = -1;
    int depth = 0;
};

std::mutex& holdsMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, Hold>& holds()
{
    static std::map<std::string, Hold> h;
    return h;
}

std::string keyOf(const fs::path& folder)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(folder, ec);
    return (ec ? folder : canonical).lexically_normal().string();
}

int openFolder(const fs::path& folder)
{
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int openLockFile(const fs::path& folder)
{
    fs::path file = folder / std::string(FolderLock::kLockFileName);
    return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
}

// Waits for the exclusive flock of `fd`: 1 locked, 0 timed out, -1 the file
// system cannot lock it.
int lockWithin(int fd, std::chrono::milliseconds wait)
{
    auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 1;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline)
            return 0;
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(50))
            pause *= 2;
    }
}

std::chrono::milliseconds& lockWait()
{
    static std::chrono::milliseconds wait = FolderLock::kDefaultWait;
    return wait;
}

// True while `fd` (locked) is still the folder its path names: a restore
// swaps a vehicle folder for another one, and a lock on the old one guards
// nothing.
bool stillNamesFolder(int fd, const fs::path& folder)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(folder.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

std::chrono::milliseconds SetFolderLockWait(std::chrono::milliseconds wait)
{
    std::lock_guard<std::mutex> guard(holdsMutex());
    return std::exchange(lockWait(), wait);
}

FolderLock::FolderLock(const fs::path& folder)
    : FolderLock(folder, [] {
          std::lock_guard<std::mutex> guard(holdsMutex());
          return lockWait();
      }())
{
}

FolderLock::FolderLock(const fs::path& folder, std::chrono::milliseconds wait)
    : m_folder(folder.empty() ? fs::path(".") : folder), m_key(keyOf(m_folder))
{
    {
        std::lock_guard<std::mutex> guard(holdsMutex());
        auto it = holds().find(m_key);
        if (it != holds().end()) {
            ++it->second.depth;
            m_counted = true;
            m_locked = true;
            return;
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const auto left = [deadline] {
        return std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          deadline - std::chrono::steady_clock::now()));
    };
    int fd = openFolder(m_folder);
    int got = fd < 0 ? -1 : lockWithin(fd, wait);
    // The folder was replaced while this process waited: lock the new one.
    while (got == 1 && !stillNamesFolder(fd, m_folder)) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
        fd = openFolder(m_folder);
        got = fd < 0 ? -1 : lockWithin(fd, left());
    }
    if (got < 0) {
        if (fd >= 0)
            ::close(fd);
        fd = openLockFile(m_folder);
        got = fd < 0 ? -1 : lockWithin(fd, wait);
    }
    if (got <= 0) {
        if (fd >= 0)
            ::close(fd);
        // Without any means to lock, go on as if alone: writes in a missing
        // or read-only folder fail on their own.
        m_locked = got < 0;
        if (got == 0)
            WriteLogEntry(kLogWarning, 0, "Map is bezet door een ander programma: " + m_folder.string());
        return;
    }
    {
        std::lock_guard<std::mutex> guard(holdsMutex());
        holds()[m_key] = Hold{fd, 1};
    }
    m_counted = true;
    m_locked = true;
    m_outermost = true;
    // A change that a killed program left half-done is finished before the
    // holder reads anything.
    std::error_code ec;
    if (fs::exists(m_folder / std::string(kChangeJournalName), ec))
        RecoverPendingChange(m_folder);
}

FolderLock::~FolderLock()
{
    if (!m_counted)
        return;
    std::lock_guard<std::mutex> guard(holdsMutex());
    auto it = holds().find(m_key);
    if (it == holds().end())
        return;
    if (--it->second.depth > 0)
        return;
    ::flock(it->second.fd, LOCK_UN);
    ::close(it->second.fd);
    holds().erase(it);
}

fs::path FolderLock::FolderFor(const fs::path& file)
{
    fs::path folder = file.parent_path();
    if (folder.empty())
        return ".";
    if (EqualsIgnoreCase(folder.filename().string(), "Data")) {
        fs::path vehicle = folder.parent_path();
        std::string name = vehicle.filename().string();
        std::error_code ec;
        if (!name.empty() && fs::is_regular_file(vehicle / (name + ".ini"), ec))
            return vehicle;
    }
    return folder;
}

FolderUseMark::FolderUseMark(const fs::path& folder)
{
    int fd = openFolder(folder);
    if (fd < 0)
        return;
    // Every user holds a shared lock on the first byte; an exclusive one
    // could only be had when nobody else holds it.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
        m_usedElsewhere = true;
    struct flock mark {};
    mark.l_type = F_RDLCK;
    mark.l_whence = SEEK_SET;
    mark.l_start = 0;
    mark.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &mark) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

FolderUseMark::~FolderUseMark()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FolderUseMark::FolderUseMark(FolderUseMark&& other) noexcept
    : m_fd(other.m_fd), m_usedElsewhere(other.m_usedElsewhere)
{
    other.m_fd = -1;
}

FolderUseMark& FolderUseMark::operator=(FolderUseMark&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_usedElsewhere = other.m_usedElsewhere;
        other.m_fd = -1;
    }
    return *this;
}

bool IsFolderLockFileName(std::string_view name)
{
    return name == FolderLock::kLockFileName;
}

}  // namespace odavo
