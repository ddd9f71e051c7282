#include "foundation/atomic_file.h"

#include "foundation/change_journal.h"
#include "foundation/file_names.h"
#include "foundation/folder_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <exception>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace odavo {
namespace fs = std::filesystem;
namespace {

WriteFaultHook g_faultHook;
SyncObserver g_syncObserver;
SwapFaultHook g_swapFaultHook;

int syncToDisk(int fd)
{
    if (g_syncObserver)
        g_syncObserver();
    return ::fsync(fd);
}

// Writing in chunks keeps the fault hook meaningful for large files.
constexpr std::size_t kChunk = 64 * 1024;

// Says why a step failed: the system's text for `code` and the number itself.
void tellFailure(int code, std::string* error, int* errorNumber)
{
    if (error)
        *error = std::strerror(code);
    if (errorNumber)
        *errorNumber = code;
}

bool& flushSetting()
{
    static bool flush = true;
    return flush;
}

}  // namespace

void SyncFolder(const fs::path& folder)
{
    if (!FlushesToDisk())
        return;
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        syncToDisk(dfd);
        ::close(dfd);
    }
}

namespace {

// The mode of the configuration file of the vehicle folder that `file` is
// created in (the folder itself, or its "Data" or "kmr.422" subfolder):
// whoever may read the vehicle's configuration may read its other files, and
// nobody else. Nothing when `file` is not in a vehicle folder.
std::optional<mode_t> vehicleFileMode(const fs::path& file)
{
    fs::path folder = file.parent_path();
    std::vector<fs::path> candidates{folder};
    const std::string sub = folder.filename().string();
    if (EqualsIgnoreCase(sub, "Data") || EqualsIgnoreCase(sub, "kmr.422"))
        candidates.push_back(folder.parent_path());
    for (const fs::path& vehicle : candidates) {
        const std::string name = vehicle.filename().string();
        if (name.empty())
            continue;
        const fs::path config = vehicle / (name + ".ini");
        struct stat st {};
        if (config != file && ::stat(config.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return static_cast<mode_t>(st.st_mode & 0666);
    }
    return std::nullopt;
}

// The replacement gets the permissions of the file it replaces, and its owner
// and group where this process may set them: a private file stays private.
// A new file in a vehicle folder gets the mode of the vehicle's configuration
// (vehicleFileMode); any other new file what the file-creation mask allows.
void adoptPermissions(int fd, const fs::path& file)
{
    struct stat target {};
    if (::stat(file.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
        struct stat own {};
        if (::fstat(fd, &own) == 0 && (own.st_uid != target.st_uid || own.st_gid != target.st_gid)) {
            if (::fchown(fd, target.st_uid, target.st_gid) != 0)
                (void)!::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
        }
        ::fchmod(fd, target.st_mode & 07777);
        return;
    }
    if (const std::optional<mode_t> mode = vehicleFileMode(file)) {
        ::fchmod(fd, *mode);
        return;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// Puts the finished `temp` in the place of `file`; false with errno set.
// A rename over an existing file makes ext4 (and others with the same
// safeguard for programs that never flush) write the new file's data out
// before the rename returns, which costs far more than writing a report of
// thousands of lines. Output that is not flushed anyway therefore swaps the
// two names in one atomic step and removes the old file after: readers still
// see either the whole old file or the whole new one. Only a regular file is
// swapped out; anything else in the way keeps the plain rename, which refuses
// to replace a folder.
bool moveIntoPlace(const fs::path& temp, const fs::path& file, Durability durability)
{
    struct stat target {};
    if (durability == Durability::Unflushed && ::lstat(file.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) {
            const int injected = g_swapFaultHook ? g_swapFaultHook() : 0;
            if (injected == 0 && ::unlink(temp.c_str()) == 0)
                return true;
            // Something other than the old file came into its place meanwhile:
            // put it back rather than remove it.
            const int failure = injected != 0 ? injected : errno;
            ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE);
            errno = failure;
            return false;
        }
        // A file system without the swap takes the plain rename.
    }
    return ::rename(temp.c_str(), file.c_str()) == 0;
}

}  // namespace

namespace {

// Reads a whole regular file: `room(n)` gives storage for the n bytes the
// file holds when it is opened, `grow(have, n)` storage for n more after the
// `have` read when it grew since, `done(n)` says how many were read in all. False when the file
// cannot be opened or read, is no regular file or holds more than `maxBytes`.
// O_NONBLOCK keeps a named pipe standing where a file is expected from
// blocking the program on open; only regular files are read at all (a
// device such as /dev/zero would never end).
template <typename Room, typename Grow, typename Done>
bool readRegularFile(const fs::path& file, std::uintmax_t maxBytes, Room room, Grow grow, Done done)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const std::uintmax_t announced = static_cast<std::uintmax_t>(std::max<off_t>(st.st_size, 0));
    if (announced > maxBytes)
        return false;
    const auto readSome = [fd](char* into, std::size_t n) {
        for (;;) {
            const ssize_t got = ::read(fd, into, n);
            if (got >= 0 || errno != EINTR)
                return got;
        }
    };
    try {
        const std::size_t size = static_cast<std::size_t>(announced);
        char* into = room(size);
        std::size_t total = 0;
        while (total < size) {
            const ssize_t n = readSome(into + total, size - total);
            if (n < 0)
                return false;
            if (n == 0)
                break;
            total += static_cast<std::size_t>(n);
        }
        // A file that grew since fstat is read to its end all the same.
        if (total == size) {
            char more[64 * 1024];
            for (;;) {
                const ssize_t n = readSome(more, sizeof more);
                if (n < 0)
                    return false;
                if (n == 0)
                    break;
                if (total + static_cast<std::size_t>(n) > maxBytes)
                    return false;
                std::memcpy(grow(total, static_cast<std::size_t>(n)), more, static_cast<std::size_t>(n));
                total += static_cast<std::size_t>(n);
            }
        }
        done(total);
        return true;
    } catch (const std::exception&) {
        // A file too large to hold in memory is a file that cannot be read.
        return false;
    }
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& file, std::uintmax_t maxBytes)
{
    std::string bytes;
    const bool read = readRegularFile(
        file, maxBytes,
        [&bytes](std::size_t n) {
            bytes.resize(n);
            return bytes.data();
        },
        [&bytes](std::size_t have, std::size_t n) {
            bytes.resize(have + n);
            return bytes.data() + have;
        },
        [&bytes](std::size_t n) { bytes.resize(n); });
    if (!read)
        return std::nullopt;
    return bytes;
}

std::optional<FileBytes> ReadFileBuffer(const fs::path& file, std::uintmax_t maxBytes)
{
    // Storage of its own, never filled before the file's bytes go in: a
    // report of a year reads megabytes of records, and filling them first
    // cost a good part of the reading.
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t size = 0;
    const bool read = readRegularFile(
        file, maxBytes,
        [&](std::size_t n) {
            data.reset(new char[std::max<std::size_t>(n, 1)]);
            capacity = n;
            return data.get();
        },
        [&](std::size_t have, std::size_t n) {
            if (have + n > capacity) {
                const std::size_t larger = std::max(have + n, 2 * capacity);
                std::unique_ptr<char[]> grown(new char[larger]);
                std::memcpy(grown.get(), data.get(), have);
                data = std::move(grown);
                capacity = larger;
            }
            return data.get() + have;
        },
        [&size](std::size_t n) { size = n; });
    if (!read)
        return std::nullopt;
    return FileBytes(std::move(data), size);
}

namespace {

fs::path temporaryNameFor(const fs::path& file)
{
    static std::mt19937 rng{std::random_device{}()};
    return file.parent_path() / (".~" + file.filename().string() + "." + std::to_string(rng() % 1000000) + ".tmp");
}

}  // namespace

fs::path TemporarySibling(const fs::path& file)
{
    for (;;) {
        fs::path candidate = temporaryNameFor(file);
        std::error_code ec;
        if (!fs::exists(candidate, ec))
            return candidate;
    }
}

bool IsTemporaryFileName(std::string_view name)
{
    auto endsWith = [&name](std::string_view tail) {
        return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
    };
    auto alnum = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (name.size() == 11 && EqualsIgnoreCase(name, "ov_swap.tmp"))
        return true;
    if (name.size() == 12 && name.substr(0, 2) == "ov" && endsWith(".tmp"))
        return std::all_of(name.begin() + 2, name.begin() + 8, alnum);
    // ".~" + name + "." + digits + ".tmp"
    if (name.size() > 8 && name.substr(0, 2) == ".~" && endsWith(".tmp")) {
        std::string_view rest = name.substr(2, name.size() - 6);
        std::size_t dot = rest.rfind('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size())
            return false;
        return std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(dot) + 1, rest.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    }
    return false;
}

AtomicFileWriter::AtomicFileWriter(const fs::path& file, Durability durability)
    : m_file(file),
      m_durability(durability)
{
    // O_EXCL tells a name in use, so none is looked up first.
    for (;;) {
        m_temporary = temporaryNameFor(file);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd >= 0 || errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        fail(errno, std::strerror(errno));
        m_temporary.clear();
        return;
    }
    adoptPermissions(m_fd, m_file);
}

AtomicFileWriter::AtomicFileWriter(int fd, fs::path temporary, const fs::path& file, Durability durability)
    : m_fd(fd),
      m_temporary(std::move(temporary)),
      m_file(file),
      m_durability(durability)
{
    adoptPermissions(m_fd, m_file);
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_finished)
        return;
    if (m_fd >= 0)
        ::close(m_fd);
    discard();
}

void AtomicFileWriter::fail(int errorNumber, std::string error)
{
    if (m_failed)
        return;
    m_failed = true;
    // A failure is always told with a number, also the odd one without.
    m_errorNumber = errorNumber != 0 ? errorNumber : EIO;
    m_error = std::move(error);
}

void AtomicFileWriter::discard()
{
    if (m_temporary.empty())
        return;
    std::error_code ec;
    fs::remove(m_temporary, ec);
    m_temporary.clear();
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (m_failed || m_finished)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (g_faultHook && !g_faultHook(m_written)) {
            // Fails as a full disk does, number included.
            fail(ENOSPC, "schrijven mislukt (onvoldoende schijfruimte)");
            return false;
        }
        const std::size_t n = std::min(kChunk, bytes.size() - done);
        const ssize_t w = ::write(m_fd, bytes.data() + done, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, std::strerror(errno));
            return false;
        }
        done += static_cast<std::size_t>(w);
        m_written += static_cast<std::size_t>(w);
    }
    return true;
}

bool AtomicFileWriter::finish(std::string* error, int* errorNumber)
{
    if (!m_finished && m_fd >= 0) {
        if (!m_failed && m_durability == Durability::Flushed && FlushesToDisk() && syncToDisk(m_fd) != 0)
            fail(errno, std::strerror(errno));
        if (::close(m_fd) != 0)
            fail(errno, std::strerror(errno));
        m_fd = -1;
        if (!m_failed && !moveIntoPlace(m_temporary, m_file, m_durability))
            fail(errno, std::strerror(errno));
        if (m_failed) {
            discard();
        } else {
            m_temporary.clear();
            if (m_durability == Durability::Flushed)
                SyncFolder(m_file.parent_path());
        }
    }
    m_finished = true;
    if (!m_failed)
        return true;
    if (error)
        *error = m_error;
    if (errorNumber)
        *errorNumber = m_errorNumber;
    return false;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string* error, int* errorNumber,
                         Durability durability)
{
    AtomicFileWriter writer(file, durability);
    writer.write(bytes);
    return writer.finish(error, errorNumber);
}

bool ReplaceFileThroughTemporary(const fs::path& temporary, const fs::path& file, std::string_view bytes,
                                 std::string* error, int* errorNumber)
{
    int fd = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        tellFailure(errno, error, errorNumber);
        std::error_code ec;
        fs::remove(temporary, ec);
        return false;
    }
    AtomicFileWriter writer(fd, temporary, file, Durability::Flushed);
    writer.write(bytes);
    return writer.finish(error, errorNumber);
}

bool WriteFilesAtomically(const std::vector<FileReplacement>& files, std::string* error, int* errorNumber)
{
    if (files.empty())
        return true;
    // Through the folder's journal, so that even a kill between two files
    // ends with all of them replaced (finished by the next lock holder).
    const fs::path folder = FolderLock::FolderFor(files.front().file);
    FolderLock lock(folder);
    if (!lock.locked()) {
        if (error)
            *error = "de map is bezet door een ander programma";
        return false;
    }
    MultiFileChange change(folder);
    for (const FileReplacement& f : files) {
        std::error_code ec;
        const bool missing = f.oldBytes.empty() && !fs::exists(f.file, ec);
        change.stage(f.file, missing ? std::nullopt : std::optional<std::string>(f.oldBytes), f.newBytes);
    }
    return change.commit(error, errorNumber);
}

bool SetFlushToDiskForTesting(bool flush)
{
    return std::exchange(flushSetting(), flush);
}

bool FlushesToDisk()
{
    return flushSetting();
}

void SetWriteFaultHookForTesting(WriteFaultHook hook)
{
    g_faultHook = std::move(hook);
}

void SetSwapFaultHookForTesting(SwapFaultHook hook)
{
    g_swapFaultHook = std::move(hook);
}

void SetSyncObserverForTesting(SyncObserver observer)
{
    g_syncObserver = std::move(observer);
}

}  // namespace odavo
