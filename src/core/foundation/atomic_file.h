#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Reads a whole regular file as bytes; nullopt when it cannot be opened or
// read, is anything but a regular file (a folder, a pipe, a device), or holds
// more than `maxBytes` (then it is not read at all).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file,
                                         std::uintmax_t maxBytes = UINTMAX_MAX);

// A whole file's bytes in storage of their own.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(std::unique_ptr<char[]> data, std::size_t size) : m_data(std::move(data)), m_size(size) {}
    std::string_view view() const { return {m_data.get(), m_size}; }
    std::size_t size() const { return m_size; }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
};

// As ReadFileBytes, into storage that is not filled before the file's bytes
// go in: for record files read by the megabyte.
std::optional<FileBytes> ReadFileBuffer(const std::filesystem::path& file, std::uintmax_t maxBytes = UINTMAX_MAX);

// Whether a replacement waits until its bytes are on the disk. The user's
// records always do; output the user can simply make again (a text report)
// is replaced just as atomically, but leaves the writing to the system.
enum class Durability { Flushed, Unflushed };

// Replaces (or creates) a file so that it is always either the old or the new
// whole file: the bytes go to a temporary file in the same folder, which is
// flushed to disk (file and folder, unless Unflushed) and then renamed over
// the target. A replaced file keeps its permissions (and its owner and group
// where the process may set them); a new one in a vehicle folder (or its
// "Data" or "kmr.422" folder) gets the mode of the vehicle's configuration
// file, any other new one what the file-creation mask allows. On failure the
// temporary file is removed, the target is untouched, `error` (when given)
// says why and `errorNumber` (when given) receives the system's error number
// (errno) of the step that failed; it is left alone when the failure was no
// system error.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr, int* errorNumber = nullptr,
                         Durability durability = Durability::Flushed);

// A replacement (as WriteFileAtomically) whose bytes come in pieces, so
// that output of any length is never held whole in memory: the temporary
// file is made at once, each piece goes straight into it, and finish() puts
// it in the place of the file. Until then the old file stays as it was; a
// writer that is never finished, or whose writing failed, removes its
// temporary file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::filesystem::path& file, Durability durability = Durability::Flushed);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Adds `bytes`; false once a step has failed (the later pieces are then
    // left out, and finish() reports the first failure).
    bool write(std::string_view bytes);
    // Flushes (unless Unflushed) and moves the new file into place; on
    // failure the target is untouched and `error` and `errorNumber` (when
    // given) say why, as for WriteFileAtomically. Only the first call does
    // anything.
    bool finish(std::string* error = nullptr, int* errorNumber = nullptr);

private:
    friend bool ReplaceFileThroughTemporary(const std::filesystem::path&, const std::filesystem::path&,
                                            std::string_view, std::string*, int*);
    // Over a temporary file that the caller has opened as `fd`.
    AtomicFileWriter(int fd, std::filesystem::path temporary, const std::filesystem::path& file,
                     Durability durability);
    void fail(int errorNumber, std::string error);
    void discard();

    int m_fd = -1;
    std::filesystem::path m_temporary, m_file;
    Durability m_durability;
    std::size_t m_written = 0;
    bool m_finished = false;
    // The first failure: the system's error number and what it says.
    bool m_failed = false;
    int m_errorNumber = 0;
    std::string m_error;
};

// Finishes a replacement through a temporary file that the caller has already
// created in the same folder as `file` (for a name of its own choosing): the
// bytes are written to `temporary`, flushed to disk, and `temporary` is renamed
// over `file`. On failure `temporary` is removed, the target is untouched and
// `error` and `errorNumber` (when given) say why, as for WriteFileAtomically.
bool ReplaceFileThroughTemporary(const std::filesystem::path& temporary, const std::filesystem::path& file,
                                 std::string_view bytes, std::string* error = nullptr,
                                 int* errorNumber = nullptr);

// One file of a replacement that must happen for several files together:
// the new bytes, and the bytes it holds now (read while the caller holds the
// folder's lock; empty for a missing file), which a failure puts back.
struct FileReplacement {
    std::filesystem::path file;
    std::string newBytes;
    std::string oldBytes;
};

// Replaces several files of one folder (or of a vehicle folder and its
// "Data" subfolder) so that either all of them get their new bytes or all keep
// what they hold: under the folder's lock, through its change journal
// (change_journal.h), so that a kill half-way is finished by the next lock
// holder. A failure puts back what was replaced; `error` says why it failed
// and `errorNumber` receives the system's error number when there was one.
// Hold the folder's lock (VehicleLock) from reading the old bytes on, so no
// change of another program in between is overwritten.
bool WriteFilesAtomically(const std::vector<FileReplacement>& files, std::string* error = nullptr,
                          int* errorNumber = nullptr);

// True for the names of temporary files that the program's writers make
// (TemporarySibling names, "ov" + six letters or digits + ".tmp", and the
// fall-back "ov_swap.tmp"); such a file left in a folder is a leftover.
bool IsTemporaryFileName(std::string_view name);

// A name for a new temporary file next to `file` that does not exist yet.
std::filesystem::path TemporarySibling(const std::filesystem::path& file);

// Test hook: when set, called before each chunk written to a temporary file
// with the number of bytes written so far; returning false fails the write
// there (as a full disk would). Pass an empty function to remove it.
using WriteFaultHook = std::function<bool(std::size_t bytesWritten)>;
void SetWriteFaultHookForTesting(WriteFaultHook hook);

// Test hook: when set, called when a replacement that is not flushed has
// swapped its new file into place and before it removes the old one, which
// then stands under the temporary name. The hook may change the folder in
// between; a non-zero return fails the removal with that error number, as
// if it had been refused. Pass an empty function to remove it.
using SwapFaultHook = std::function<int()>;
void SetSwapFaultHookForTesting(SwapFaultHook hook);

// Flushes a folder's entries to disk (unless a test turned flushing off), so
// that a rename or a new file in it survives a power cut.
void SyncFolder(const std::filesystem::path& folder);

// Test hook: false leaves out the flushes to disk (of files and folders), for
// tests of two programs making thousands of writes, which check their order
// and locking, not what survives a power cut. Returns the setting it replaces.
bool SetFlushToDiskForTesting(bool flush);
// Whether writers flush to disk (true unless a test said otherwise).
bool FlushesToDisk();

// Test hook: when set, called for every flush to disk of a replacement (the
// file, then its folder). Pass an empty function to remove it.
using SyncObserver = std::function<void()>;
void SetSyncObserverForTesting(SyncObserver observer);

}  // namespace odavo
