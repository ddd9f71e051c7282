#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace odavo {

// Private-profile INI text, held as its lines so that a rewrite keeps every
// line it does not change (comments, blank lines, lines it cannot make sense
// of) exactly as it was.
//
// On disk the text is Windows-1252 with CR LF line ends; LF alone is accepted
// on reading, and every line is written back with CR LF. Through this class
// all names and values are UTF-8. Sections and keys are compared without
// regard to ASCII letter case; values are trimmed of blanks on reading.
//
// Reading never fails on damaged content: a NUL byte ends what a line says
// (the bytes after it are still kept on rewrite), a line that is neither a
// section header nor "key=value" is kept and otherwise ignored, and a key or
// section that occurs twice answers with its first occurrence.
class IniFile {
public:
    IniFile() = default;

    // The INI text of a file. A missing file gives an empty IniFile; a file
    // that exists but cannot be read (no permission, a folder) gives nullopt,
    // so that a writer never replaces what it could not read.
    static std::optional<IniFile> Load(const std::filesystem::path& file);
    // The same for a caller that only reads: within an IniReadCache the
    // file is read once. A caller that saves what it loaded uses Load, so
    // that it changes the file as it is on disk.
    static std::optional<IniFile> LoadForReading(const std::filesystem::path& file);
    static IniFile FromBytes(std::string_view bytes);

    // The file's bytes: every line followed by CR LF.
    std::string toBytes() const;

    // Replaces the file atomically with toBytes(); false (file untouched)
    // when that fails, with the reason in `error` when given.
    bool save(const std::filesystem::path& file, std::string* error = nullptr) const;

    // The trimmed value of a key, whole (no length limit); nullopt when the
    // section or key is missing. A key present with nothing after "=" gives "".
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    bool hasSection(std::string_view section) const;

    // Section names in file order, each once (first spelling wins).
    std::vector<std::string> sectionNames() const;

    // The keys of a section with their trimmed values, in file order, each
    // key once (first occurrence wins).
    std::vector<std::pair<std::string, std::string>> values(std::string_view section) const;

    // Every key line with its section, in file order (repeats included).
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Entry> entries() const;

    // Sets a value: an existing key line is rewritten in place, a new key goes
    // at the end of its section, a new section at the end of the text. Line
    // ends (and NUL) inside the value become blanks, because they would split
    // the line. False, with nothing changed, when the section or key name
    // cannot be stored (empty, or holding a line end, NUL, "]" in a section,
    // "=" in a key, a key starting with "[" or ";").
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes every line of the key in the section; true when one was there.
    bool removeValue(std::string_view section, std::string_view key);

    // Removes the section header and all its lines (every occurrence of the
    // section); true when one was there.
    bool removeSection(std::string_view section);

    // Removes every section whose name (UTF-8) `remove` says yes to, in one
    // pass; the number of sections removed.
    std::size_t removeSectionsIf(const std::function<bool(const std::string&)>& remove);

    bool empty() const { return m_lines.empty(); }

private:
    std::vector<std::string> m_lines;  // Windows-1252, without line ends
};

// While a batch lives, a change saved to an INI file that already exists is
// kept in memory instead of replacing the file, and every later read of that
// file through IniFile::Load sees it; when the outermost batch ends, each
// changed file is replaced once (atomically, in the order of first change).
// A run of related changes, such as opening a vehicle, so costs one write
// per file instead of one per value. A file that does not exist yet is
// written at once, so code that tests for it sees it. Only for short runs
// without user interaction: what is held is lost if the process dies.
class IniWriteBatch {
public:
    IniWriteBatch();
    ~IniWriteBatch();  // writes what is held (by the outermost batch); failures are logged
    IniWriteBatch(const IniWriteBatch&) = delete;
    IniWriteBatch& operator=(const IniWriteBatch&) = delete;

    // Writes what is held now; false when a file could not be replaced
    // (logged, and that file keeps its old content on disk).
    bool commit();
};

// While one lives, an INI file read through IniFile::LoadForReading (ReadIni,
// the settings getters) is read from disk once and later reads get what
// that read gave; a file saved through IniFile::save is read again. For a
// short run of reads without user interaction, such as making one report,
// that would otherwise read and parse the same settings file several times.
// Scopes may nest.
class IniReadCache {
public:
    IniReadCache();
    ~IniReadCache();
    IniReadCache(const IniReadCache&) = delete;
    IniReadCache& operator=(const IniReadCache&) = delete;
};

// The longest text ReadIni gives back.
inline constexpr std::size_t kIniValueLimit = 255;

// The value of `key` in `section` of an INI file, trimmed and cut to its
// first 255 characters; `defaultValue` when the file, the section or the key
// is missing or unreadable. WriteIni stores a longer value whole (nothing
// the user typed is thrown away on writing), but this reader, like the
// private-profile reader the files were made for, returns only 255.
std::string ReadIni(const std::string& section, const std::string& key,
                    const std::string& defaultValue, const std::filesystem::path& file);

// Stores a value, creating the file and the section when missing (not a
// missing folder). The file is replaced atomically; false when the file could
// not be read or written, or the names cannot be stored (see setValue).
bool WriteIni(const std::string& section, const std::string& key, const std::string& value,
              const std::filesystem::path& file);

// What an edit of a settings file asks for.
enum class IniEdit { Write, Nothing, Refused };

// Reads `file`, lets `edit` change it and replaces the file when the edit
// asks for it. A file that exists but cannot be read is never replaced (that
// would lose it). Failures are logged as "<logName>: <file> kan niet worden
// gelezen." or "<logName>: <file> kan niet worden opgeslagen (<reason>).".
// True when the file was written or nothing needed to change; false when the
// edit was refused or reading or saving failed.
bool EditIniFile(const std::filesystem::path& file, std::string_view logName,
                 const std::function<IniEdit(IniFile&)>& edit);

// True when the file exists and has the section header. A file that exists
// but cannot be read gives false and the log line "BFM_ Fout in ME.".
bool IniHasSection(const std::filesystem::path& file, const std::string& section);

}  // namespace odavo
