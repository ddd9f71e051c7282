/*
 * Reads, edits and writes INI files held as their raw Windows-1252 lines. Each query parses lines
 * again with parseLine, and names and values are converted between UTF-8 and Windows-1252 at the
 * public methods. Two process-wide, depth-counted scopes change how loading and saving behave.
 * IniReadCache keeps copies of loaded files until the outermost scope ends. IniWriteBatch holds
 * saved files in memory, and its outermost end calls commit, which rereads each file under its
 * FolderLock and applies only the batch's changes.
 */
#include "foundation/ini_file.h"

#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/folder_lock.h"
#include "foundation/log.h"
#include "foundation/text.h"

#include <map>
#include <system_error>
#include <unordered_set>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// INI lines are also trimmed of stray CR, VT and FF.
std::string_view trimmed(std::string_view text)
{
    return TrimmedView(text, " \t\r\v\f");
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    // Both views point into the line passed to parseLine and are valid only while that string
    // lives.
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed
};

// Example: "  Speed = 80 " gives Key "Speed" with value "80". "[Motor ] ; x" gives Section
// "Motor", because the name runs to the last ']'. "=5", "[abc" and "; note" give Other.
ParsedLine parseLine(std::string_view raw)
{
    // What a line says ends at a NUL byte, as it would for any C-string reader.
    if (std::size_t nul = raw.find('\0'); nul != std::string_view::npos)
        raw = raw.substr(0, nul);
    std::string_view text = trimmed(raw);
    ParsedLine parsed;
    if (text.empty() || text.front() == ';')
        return parsed;
    if (text.front() == '[') {
        std::size_t close = text.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            parsed.kind = LineKind::Section;
            parsed.name = trimmed(text.substr(1, close - 1));
        }
        return parsed;
    }
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return parsed;
    std::string_view key = trimmed(text.substr(0, eq));
    if (key.empty())
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = key;
    parsed.value = trimmed(text.substr(eq + 1));
    return parsed;
}

// Names the way the file compares them, for sets of names already seen.
std::string foldedName(std::string_view name)
{
    // Only A-Z are folded, so bytes above 127 compare as they are.
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool hasAny(std::string_view text, std::string_view chars)
{
    return text.find_first_of(chars) != std::string_view::npos;
}

bool storableSection(std::string_view name)
{
    // The literal is given its length of 4 because a plain "\r\n\0]" would end the view at the
    // NUL.
    return !trimmed(name).empty() && !hasAny(name, std::string_view("\r\n\0]", 4));
}

bool storableKey(std::string_view name)
{
    std::string_view key = trimmed(name);
    // A key starting with '[' would read back as a section header and one starting with ';' as a
    // comment. An '=' would move the split point, so such keys are refused.
    return !key.empty() && key.front() != '[' && key.front() != ';' &&
           !hasAny(name, std::string_view("\r\n\0=", 4));
}

std::string storableValue(std::string_view value)
{
    // A line break would split the value over two lines, and parseLine stops reading a line at a
    // NUL, so these bytes become spaces.
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return out;
}

}  // namespace

namespace {

// A file changed inside a batch: as it was on disk when the batch first
// changed it, and as the batch has it now.
struct HeldFile {
    fs::path path;
    // The disk contents when the batch first saved this file: the base that commit compares ini
    // against.
    IniFile before;
    IniFile ini;
};

// The values of a file by folded section and key (first occurrence wins).
using IniValues = std::map<std::pair<std::string, std::string>, std::string>;

IniValues valuesOf(const IniFile& ini)
{
    // emplace leaves an existing key alone, so a repeated key keeps its first value, as value()
    // reads it.
    IniValues out;
    for (const IniFile::Entry& e : ini.entries())
        out.emplace(std::make_pair(foldedName(e.section), foldedName(e.key)), e.value);
    return out;
}

// Applies to `target` only what changed from `before` to `after`: sections
// and keys removed, keys added or given another value. Whatever else
// `target` holds (another program's keys) stays.
void applyIniChanges(IniFile& target, const IniFile& before, const IniFile& after)
{
    // A section gone from after is removed from target as a whole, keys included.
    for (const std::string& section : before.sectionNames())
        if (!after.hasSection(section))
            target.removeSection(section);
    const IniValues was = valuesOf(before);
    const IniValues now = valuesOf(after);
    // A key dropped from a section that still exists is removed one by one. Keys of a removed
    // section were handled above.
    for (const auto& [name, value] : was)
        if (!now.count(name) && after.hasSection(name.first))
            target.removeValue(name.first, name.second);
    // Only new or changed values are written, so keys the batch never touched keep whatever target
    // now holds.
    for (const IniFile::Entry& e : after.entries()) {
        const auto old = was.find({foldedName(e.section), foldedName(e.key)});
        if (old == was.end() || old->second != e.value)
            target.setValue(e.section, e.key, e.value);
    }
}

struct BatchState {
    // Number of open IniWriteBatch scopes; saves are held only while it is above zero.
    int depth = 0;
    std::vector<HeldFile> held;
};

BatchState& batchState()
{
    static BatchState state;
    return state;
}

fs::path batchKey(const fs::path& file)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    // Example: "cfg/../a.ini" and "a.ini" give the same key. Links are not resolved, and a failing
    // absolute() falls back to the path as given.
    return (ec ? file : absolute).lexically_normal();
}

HeldFile* heldFile(const fs::path& file)
{
    BatchState& state = batchState();
    // Skips computing an absolute path when the batch holds nothing.
    if (state.held.empty())
        return nullptr;
    const fs::path key = batchKey(file);
    for (HeldFile& held : state.held)
        if (held.path == key)
            return &held;
    return nullptr;
}

struct ReadCacheState {
    int depth = 0;
    std::vector<std::pair<fs::path, IniFile>> files;  // by batchKey
};

ReadCacheState& readCacheState()
{
    static ReadCacheState state;
    return state;
}

// The file as it is on disk now (see IniFile::Load).
std::optional<IniFile> loadIniFromDisk(const fs::path& file)
{
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    // A missing file reads as an empty IniFile, so a first setValue and save creates it.
    if (status.type() == fs::file_type::not_found)
        return IniFile();
    if (ec || status.type() != fs::file_type::regular)
        return std::nullopt;
    std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes)
        return std::nullopt;
    return IniFile::FromBytes(*bytes);
}

}  // namespace

IniReadCache::IniReadCache()
{
    ++readCacheState().depth;
}

IniReadCache::~IniReadCache()
{
    ReadCacheState& state = readCacheState();
    // Only the outermost scope clears the cache, so nested scopes share the files read.
    if (--state.depth == 0)
        state.files.clear();
}

IniWriteBatch::IniWriteBatch()
{
    ++batchState().depth;
}

IniWriteBatch::~IniWriteBatch()
{
    // Only the outermost batch writes, so nested batches join one commit.
    if (--batchState().depth == 0)
        commit();
}

bool IniWriteBatch::commit()
{
    // The held list is taken out first and left empty, so the batch starts over even when some
    // writes fail.
    std::vector<HeldFile> held = std::move(batchState().held);
    batchState().held.clear();
    bool ok = true;
    for (const HeldFile& file : held) {
        const std::string where = "Instellingen: " + file.path.string();
        // Another program may have stored keys of its own since the batch
        // read the file: read it again under the lock and apply only what
        // this batch changed.
        FolderLock lock(FolderLock::FolderFor(file.path));
        if (!lock.locked()) {
            WriteLogEntry(kLogError, 75, where + " is bezet door een ander programma.");
            ok = false;
            continue;
        }
        // A file that disappeared or cannot be read is logged and skipped. The loop goes on with
        // the other files, and ok turns false.
        std::optional<std::string> bytes = ReadFileBytes(file.path);
        std::error_code ec;
        if (!bytes) {
            WriteLogEntry(kLogError, 75,
                          where + (fs::exists(file.path, ec)
                                       ? " kan niet worden gelezen."
                                       : " kan niet worden opgeslagen (het is intussen elders verwijderd)."));
            ok = false;
            continue;
        }
        IniFile now = IniFile::FromBytes(*bytes);
        applyIniChanges(now, file.before, file.ini);
        std::string changed = now.toBytes();
        // This compares against the disk bytes re-serialised rather than the raw bytes. Example:
        // "a=1\n" and "a=1\r\n" give the same toBytes, so line endings alone never cause a
        // rewrite.
        if (changed == IniFile::FromBytes(*bytes).toBytes())
            continue;
        std::string error;
        if (!WriteFileAtomically(file.path, changed, &error)) {
            WriteLogEntry(kLogError, 75, where + " kan niet worden opgeslagen (" + error + ").");
            ok = false;
        }
    }
    return ok;
}

std::optional<IniFile> IniFile::Load(const fs::path& file)
{
    // Inside a batch, a file already saved reads back as the batch has it, not as on disk.
    if (const HeldFile* held = heldFile(file))
        return held->ini;
    return loadIniFromDisk(file);
}

std::optional<IniFile> IniFile::LoadForReading(const fs::path& file)
{
    ReadCacheState& cache = readCacheState();
    // Files held by a batch bypass the cache, so readers see the batch's unsaved changes.
    if (cache.depth == 0 || heldFile(file))
        return Load(file);
    const fs::path key = batchKey(file);
    for (const auto& [path, ini] : cache.files)
        if (path == key)
            return ini;
    std::optional<IniFile> read = loadIniFromDisk(file);
    // Failed reads are not cached and are tried again next time.
    if (read)
        cache.files.emplace_back(key, *read);
    return read;
}

IniFile IniFile::FromBytes(std::string_view bytes)
{
    IniFile ini;
    std::size_t start = 0;
    // A final "\n" adds no empty line. Example: "a\r\nb\n" gives lines "a" and "b", and "a\n\n"
    // gives "a" and "".
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ini.m_lines.emplace_back(line);
        start = end + 1;
    }
    return ini;
}

std::string IniFile::toBytes() const
{
    std::size_t size = 0;
    for (const std::string& line : m_lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : m_lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

bool IniFile::save(const fs::path& file, std::string* error) const
{
    // What is saved is read again by the next load.
    if (ReadCacheState& cache = readCacheState(); !cache.files.empty())
        std::erase_if(cache.files, [key = batchKey(file)](const auto& cached) { return cached.first == key; });
    BatchState& state = batchState();
    if (state.depth > 0) {
        if (HeldFile* held = heldFile(file)) {
            held->ini = *this;
            return true;
        }
        std::error_code ec;
        // A file that does not exist yet, or cannot be read, is not held: it falls through and is
        // written at once.
        if (fs::is_regular_file(file, ec)) {
            // What the caller changed is measured against the file as it is
            // now: it read it under the same lock it holds while saving.
            std::optional<std::string> bytes = ReadFileBytes(file);
            if (bytes) {
                state.held.push_back({batchKey(file), IniFile::FromBytes(*bytes), *this});
                return true;
            }
        }
    }
    // Outside a batch the whole file is rewritten, with toBytes normalising every line end to
    // CRLF.
    return WriteFileAtomically(file, toBytes(), error);
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    // The wanted names are converted to Windows-1252 so they compare with the file's own bytes.
    const std::string wantSection = Utf8ToCp1252(trimmed(section));
    const std::string wantKey = Utf8ToCp1252(trimmed(key));
    bool inSection = false;
    for (const std::string& line : m_lines) {
        ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section)
            inSection = EqualsIgnoreCase(parsed.name, wantSection);
        else if (inSection && parsed.kind == LineKind::Key && EqualsIgnoreCase(parsed.name, wantKey))
            return Cp1252ToUtf8(parsed.value);
    }
    return std::nullopt;
}

bool IniFile::hasSection(std::string_view section) const
{
    const std::string want = Utf8ToCp1252(trimmed(section));
    for (const std::string& line : m_lines) {
        ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section && EqualsIgnoreCase(parsed.name, want))
            return true;
    }
    return false;
}

std::vector<std::string> IniFile::sectionNames() const
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const std::string& line : m_lines) {
        ParsedLine parsed = parseLine(line);
        // Sections repeated under any letter case are listed once, with the first spelling.
        if (parsed.kind == LineKind::Section && seen.insert(foldedName(parsed.name)).second)
            names.push_back(Cp1252ToUtf8(parsed.name));
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::values(std::string_view section) const
{
    const std::string want = Utf8ToCp1252(trimmed(section));
    std::vector<std::pair<std::string, std::string>> out;
    std::unordered_set<std::string> seen;
    bool inSection = false;
    for (const std::string& line : m_lines) {
        ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section)
            inSection = EqualsIgnoreCase(parsed.name, want);
        else if (inSection && parsed.kind == LineKind::Key && seen.insert(foldedName(parsed.name)).second)
            out.emplace_back(Cp1252ToUtf8(parsed.name), Cp1252ToUtf8(parsed.value));
    }
    return out;
}

std::vector<IniFile::Entry> IniFile::entries() const
{
    std::vector<Entry> out;
    std::string section;
    // Key lines before the first header are skipped, and repeated keys are all returned.
    bool inSection = false;
    for (const std::string& line : m_lines) {
        ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section) {
            section = Cp1252ToUtf8(parsed.name);
            inSection = true;
        } else if (inSection && parsed.kind == LineKind::Key) {
            out.push_back({section, Cp1252ToUtf8(parsed.name), Cp1252ToUtf8(parsed.value)});
        }
    }
    return out;
}

bool IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    if (!storableSection(section) || !storableKey(key))
        return false;
    const std::string wantSection = Utf8ToCp1252(trimmed(section));
    const std::string wantKey = Utf8ToCp1252(trimmed(key));
    // Line breaks and NUL are replaced after conversion, so the value stays on one line.
    const std::string text = storableValue(Utf8ToCp1252(value));

    // Where the first occurrence of the section keeps its last non-blank line.
    std::optional<std::size_t> insertAt;
    bool inSection = false;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        ParsedLine parsed = parseLine(m_lines[i]);
        if (parsed.kind == LineKind::Section) {
            inSection = EqualsIgnoreCase(parsed.name, wantSection);
            inFirstSection = inSection && !insertAt;
            if (inFirstSection)
                insertAt = i + 1;
            continue;
        }
        // An existing key is rewritten in place with the file's spelling of its name. Any space
        // around '=' is dropped.
        if (inSection && parsed.kind == LineKind::Key && EqualsIgnoreCase(parsed.name, wantKey)) {
            m_lines[i] = std::string(parsed.name) + "=" + text;
            return true;
        }
        // Example: for "[A]", "x=1", "", "[B]", setting A/y puts insertAt after "x=1", giving
        // "[A]", "x=1", "y=2", "", "[B]".
        if (inFirstSection && !trimmed(m_lines[i]).empty())
            insertAt = i + 1;
    }
    if (insertAt) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), wantKey + "=" + text);
        return true;
    }
    // A new section at the end is set apart by one blank line, unless the file is empty or already
    // ends in one.
    if (!m_lines.empty() && !trimmed(m_lines.back()).empty())
        m_lines.emplace_back();
    m_lines.push_back("[" + wantSection + "]");
    m_lines.push_back(wantKey + "=" + text);
    return true;
}

bool IniFile::removeValue(std::string_view section, std::string_view key)
{
    const std::string wantSection = Utf8ToCp1252(trimmed(section));
    const std::string wantKey = Utf8ToCp1252(trimmed(key));
    bool inSection = false;
    bool removed = false;
    std::vector<std::string> kept;
    kept.reserve(m_lines.size());
    // Every matching line goes, in each repeat of the section.
    for (std::string& line : m_lines) {
        ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section)
            inSection = EqualsIgnoreCase(parsed.name, wantSection);
        else if (inSection && parsed.kind == LineKind::Key && EqualsIgnoreCase(parsed.name, wantKey)) {
            removed = true;
            continue;
        }
        kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
    return removed;
}

bool IniFile::removeSection(std::string_view section)
{
    // The round trip turns the name into its UTF-8 form as read back from the file, which is what
    // removeSectionsIf passes to the predicate.
    const std::string want = Cp1252ToUtf8(Utf8ToCp1252(trimmed(section)));
    return removeSectionsIf([&](const std::string& name) { return EqualsIgnoreCase(name, want); }) > 0;
}

std::size_t IniFile::removeSectionsIf(const std::function<bool(const std::string&)>& remove)
{
    bool inRemoved = false;
    std::size_t removed = 0;
    std::vector<std::string> kept;
    kept.reserve(m_lines.size());
    for (std::string& line : m_lines) {
        ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section) {
            inRemoved = remove(Cp1252ToUtf8(parsed.name));
            removed += inRemoved ? 1 : 0;
        }
        // The header and every line up to the next kept header are dropped. Lines before the first
        // header always stay.
        if (!inRemoved)
            kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
    return removed;
}

std::string ReadIni(const std::string& section, const std::string& key, const std::string& defaultValue,
                    const fs::path& file)
{
    std::optional<IniFile> ini = IniFile::LoadForReading(file);
    if (!ini)
        return defaultValue;
    std::optional<std::string> value = ini->value(section, key);
    if (!value)
        return defaultValue;
    // Windows-1252 has one byte per character, so the limit is counted there.
    std::string bytes = Utf8ToCp1252(*value);
    // Each Windows-1252 byte is one character, so a byte count within the limit means the value is
    // returned whole.
    if (bytes.size() <= kIniValueLimit)
        return *value;
    return Utf8Left(*value, kIniValueLimit);
}

bool WriteIni(const std::string& section, const std::string& key, const std::string& value,
              const fs::path& file)
{
    // The lock is held from the read to the save, so another process cannot write in between.
    FolderLock lock(FolderLock::FolderFor(file));
    if (!lock.locked())
        return false;
    std::optional<IniFile> ini = IniFile::Load(file);
    if (!ini)
        return false;
    // A value that is already stored costs no rewrite (and no flush).
    if (ini->value(section, key) == value)
        return true;
    if (!ini->setValue(section, key, value))
        return false;
    return ini->save(file);
}

bool EditIniFile(const fs::path& file, std::string_view logName, const std::function<IniEdit(IniFile&)>& edit)
{
    const std::string where = std::string(logName) + ": " + file.string();
    // Read, change and write under the folder's lock, so a second program
    // changing the same file in between never has its change undone.
    FolderLock lock(FolderLock::FolderFor(file));
    if (!lock.locked()) {
        WriteLogEntry(kLogError, 75, where + " is bezet door een ander programma.");
        return false;
    }
    std::optional<IniFile> ini = IniFile::Load(file);
    if (!ini) {
        WriteLogEntry(kLogError, 75, where + " kan niet worden gelezen.");
        return false;
    }
    // The edit function decides: Nothing keeps the file and succeeds, Refused fails without
    // writing, and Write saves.
    switch (edit(*ini)) {
    case IniEdit::Nothing:
        return true;
    case IniEdit::Refused:
        return false;
    case IniEdit::Write:
        break;
    }
    std::string error;
    if (!ini->save(file, &error)) {
        WriteLogEntry(kLogError, 75, where + " kan niet worden opgeslagen (" + error + ").");
        return false;
    }
    return true;
}

bool IniHasSection(const fs::path& file, const std::string& section)
{
    std::error_code ec;
    // A missing file has no sections and is not logged. Load would return an empty IniFile for it.
    if (!fs::exists(file, ec))
        return false;
    std::optional<IniFile> ini = IniFile::Load(file);
    if (!ini) {
        WriteLogEntry(kLogError, 75, "BFM_ Fout in ME.");
        return false;
    }
    return ini->hasSection(section);
}

}  // namespace odavo
