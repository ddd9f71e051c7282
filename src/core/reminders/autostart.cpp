/*
 * Writes, reads back, refreshes and removes an XDG autostart desktop entry that runs the program
 * with "-checkonly" at login. The program's own path is stored once through SetProgramFile and
 * read back by ApplyAutostartChoice. On writing, AutostartCommand picks a bare name when PATH
 * finds that very file, else the absolute path, and AutostartEntryText quotes and escapes it into
 * Exec. AutostartEntryProgram undoes both levels of escaping to recover the program, and
 * resolvedCommand checks that it names an executable file. RefreshAutostartEntry compares the
 * stored text with what would be written now and rewrites the entry only when it is stale.
 */
#include "reminders/autostart.h"

#include "foundation/atomic_file.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/text.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace odavo {

namespace fs = std::filesystem;

namespace {


// Function-local static shared by SetProgramFile and ProgramFile; it is empty until set, and
// WriteAutostartEntry refuses an empty path.
fs::path& programSlot()
{
    static fs::path program;
    return program;
}

// Exec quoting: inside double quotes '"', '`', '$' and '\' take a backslash;
// '%' would be a field code and is doubled.
std::string quotedExecArgument(std::string_view argument)
{
    // Always wraps the argument in quotes, even when nothing needs escaping. For example,
    // /home/u/my app/od$x becomes "/home/u/my app/od\$x", and escapedValue later doubles that
    // backslash in the file.
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        // The percent sign is doubled after the backslash check, so 50% becomes 50%%.
        // AutostartEntryProgram collapses %% back to one sign.
        if (c == '%')
            out += '%';
        out += c;
    }
    return out + "\"";
}

// A desktop entry value: a backslash is written as two, line ends escaped.
std::string escapedValue(std::string_view text)
{
    // Applied after quotedExecArgument, so each backslash that quoting added is stored as two.
    // unescapedValue reverses this level before the Exec quoting is undone.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescapedValue(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next == 's' ? ' ' : next;
    }
    return out;
}

// A command that needs no quoting in Exec: a bare name of plain characters.
bool isPlainCommand(const std::string& command)
{
    // An empty command is not plain, so it gets quoted into "".
    if (command.empty())
        return false;
    // Only ASCII letters, digits and - _ . + pass. Any slash fails, so every path with a folder is
    // quoted.
    for (char c : command)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_' || c == '.' || c == '+'))
            return false;
    return true;
}

bool isExecutableFile(const fs::path& file)
{
    std::error_code ec;
    // Needs both a regular file and execute permission. The error_code form makes a missing file
    // give false instead of throwing.
    return fs::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

// The first executable `name` in the folders of a PATH value; empty when none.
fs::path findOnSearchPath(const std::string& name, std::string_view searchPath)
{
    // The loop runs while pos <= size, so an empty entry after a final ':' is visited (and then
    // skipped). For example, "/usr/bin:" yields "/usr/bin" and then "". An empty searchPath yields
    // one empty entry and returns empty.
    std::size_t pos = 0;
    while (pos <= searchPath.size()) {
        std::size_t end = searchPath.find(':', pos);
        if (end == std::string_view::npos)
            end = searchPath.size();
        const std::string_view folder = searchPath.substr(pos, end - pos);
        pos = end + 1;
        // An empty or relative entry depends on the current folder, which a login session does not share.
        if (folder.empty() || folder.front() != '/')
            continue;
        const fs::path candidate = fs::path(folder) / name;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

std::string searchPathOfThisProcess()
{
    const char* path = std::getenv("PATH");
    // An unset PATH counts as empty, so every bare-name lookup then finds nothing.
    return path ? path : "";
}

// The program file an entry's command runs; empty when none.
fs::path resolvedCommand(const fs::path& command)
{
    // An absolute command must itself be executable. A relative one with a folder, such as
    // bin/odavo, is never resolved. A bare name is searched on this process's PATH.
    if (command.is_absolute())
        return isExecutableFile(command) ? command : fs::path();
    if (command.has_parent_path())
        return {};
    return findOnSearchPath(command.string(), searchPathOfThisProcess());
}

bool sameExistingFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    // fs::equivalent compares the files themselves, so a PATH symlink to the program counts as the
    // same file. If either path is missing, the error makes the result false.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

} // namespace

fs::path AutostartCommand(const fs::path& program, std::string_view searchPath)
{
    // Example: program /usr/bin/odavo and PATH "/usr/local/bin:/usr/bin", where the first odavo
    // found is that file, gives "odavo". With /home/u/build/odavo and a different odavo on PATH,
    // the absolute path is kept. A relative program is returned unchanged.
    const std::string name = program.filename().string();
    if (program.is_absolute() && isPlainCommand(name) &&
        sameExistingFile(findOnSearchPath(name, searchPath), program))
        return fs::path(name);
    return program;
}

fs::path AutostartFolder()
{
    // An empty or relative XDG_CONFIG_HOME is ignored in favour of HomeFolder()/.config.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const fs::path config =
        (xdg && *xdg && fs::path(xdg).is_absolute()) ? fs::path(xdg) : HomeFolder() / ".config";
    return config / "autostart";
}

fs::path AutostartEntryFile()
{
    return AutostartFolder() / "Odavo.desktop";
}

void SetProgramFile(const fs::path& program)
{
    programSlot() = program;
}

const fs::path& ProgramFile()
{
    return programSlot();
}

std::string AutostartEntryText(const fs::path& command, const fs::path& workingFolder)
{
    // For example, "odavo" gives Exec=odavo -checkonly, and /opt/my app/odavo gives Exec="/opt/my
    // app/odavo" -checkonly. Path is escaped but not quoted. RefreshAutostartEntry compares this
    // text byte for byte, so any change here makes every existing entry differ.
    const std::string exec =
        isPlainCommand(command.string()) ? command.string() : quotedExecArgument(command.string());
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Odavo Lite\n"
           "Comment=Controleert op herinneringen als de computer wordt gestart\n"
           "Exec=" +
           escapedValue(exec) +
           " -checkonly\n"
           "Path=" +
           escapedValue(workingFolder.string()) +
           "\n"
           "Icon=" +
           std::string(kInstalledIconName) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::optional<fs::path> AutostartEntryProgram(std::string_view entryText)
{
    std::size_t pos = 0;
    // Only the first Exec= line counts, because the loop returns as soon as it finds one.
    while (pos < entryText.size()) {
        std::size_t end = entryText.find('\n', pos);
        if (end == std::string_view::npos)
            end = entryText.size();
        std::string_view line = entryText.substr(pos, end - pos);
        pos = end + 1;
        // A CR before the LF is dropped, so an entry saved with CRLF line ends still parses.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.starts_with("Exec="))
            continue;
        const std::string exec = unescapedValue(line.substr(5));
        std::string program;
        // Inside quotes, a backslash takes the next character literally. If the closing quote is
        // missing, the result is nullopt rather than a partial path.
        if (!exec.empty() && exec[0] == '"') {
            std::size_t i = 1;
            for (; i < exec.size() && exec[i] != '"'; ++i) {
                if (exec[i] == '\\' && i + 1 < exec.size())
                    ++i;
                program += exec[i];
            }
            if (i == exec.size())
                return std::nullopt; // no closing quote
        } else {
            // An unquoted command runs up to the first blank, or to the end when there is none.
            program = exec.substr(0, exec.find(' '));
        }
        std::string unpercented;
        // Each %% becomes one %, and a single % is kept as it is.
        for (std::size_t i = 0; i < program.size(); ++i) {
            unpercented += program[i];
            if (program[i] == '%' && i + 1 < program.size() && program[i + 1] == '%')
                ++i;
        }
        // An empty program, as from Exec="" or Exec= -checkonly, gives nullopt.
        if (unpercented.empty())
            return std::nullopt;
        return fs::path(unpercented);
    }
    return std::nullopt;
}

bool AutostartEntryPointsToProgram()
{
    // A missing or unreadable file gives false. Any executable that the entry runs counts, not
    // only this program.
    std::optional<std::string> text = ReadFileBytes(AutostartEntryFile());
    if (!text)
        return false;
    std::optional<fs::path> program = AutostartEntryProgram(*text);
    return program && !resolvedCommand(*program).empty();
}

bool WriteAutostartEntry(const fs::path& program)
{
    // A relative or empty path is refused before anything on disk is touched.
    if (program.empty() || !program.is_absolute())
        return false;
    std::error_code ec;
    // A failure to create the folder is not reported here. The atomic write then fails and is
    // logged.
    fs::create_directories(AutostartFolder(), ec);
    std::string error;
    const std::string text =
        AutostartEntryText(AutostartCommand(program, searchPathOfThisProcess()), ProgramFolder());
    if (!WriteFileAtomically(AutostartEntryFile(), text, &error)) {
        WriteLogEntry(kLogError, 0,
                      "Opstartitem kon niet worden geschreven: " + AutostartEntryFile().string() + " (" +
                          error + ")");
        return false;
    }
    return true;
}

bool RefreshAutostartEntry(const fs::path& program)
{
    if (program.empty() || !program.is_absolute())
        return false;
    const std::optional<std::string> current = ReadFileBytes(AutostartEntryFile());
    // Only an existing entry is refreshed; this function never creates one.
    if (!current)
        return false;
    const fs::path command = AutostartCommand(program, searchPathOfThisProcess());
    // If the text is identical to what would be written, there is nothing to do.
    if (*current == AutostartEntryText(command, ProgramFolder()))
        return false;
    const std::optional<fs::path> entryCommand = AutostartEntryProgram(*current);
    const fs::path runs = entryCommand ? resolvedCommand(*entryCommand) : fs::path();
    // A bare-name command means AutostartCommand found this very file on PATH.
    const bool installed = !command.is_absolute();
    // The entry is stale when it resolves to nothing, when the program is installed, or when it
    // runs this same file. Example: the entry runs /home/u/build/odavo and the program is
    // /usr/bin/odavo found on PATH, so it is rewritten to odavo. A program outside PATH leaves an
    // entry for a working /usr/bin/odavo alone.
    const bool stale = runs.empty() || installed || sameExistingFile(runs, program);
    if (!stale)
        return false;
    if (!WriteAutostartEntry(program))
        return false;
    WriteLogEntry(kLogInformation, 0, "Opstartitem bijgewerkt: " + AutostartEntryFile().string());
    return true;
}

bool RemoveAutostartEntry()
{
    std::error_code ec;
    const fs::path entry = AutostartEntryFile();
    // symlink_status sees a dangling symlink as present, so it is removed too. A missing entry
    // already counts as success.
    if (!fs::exists(fs::symlink_status(entry, ec)))
        return true;
    fs::remove(entry, ec);
    if (ec) {
        WriteLogEntry(kLogError, 0,
                      "Opstartitem kon niet worden verwijderd: " + entry.string() + " (" + ec.message() +
                          ")");
        return false;
    }
    return true;
}

void ApplyAutostartChoice(bool ticked)
{
    if (ticked) {
        // ProgramFile() is empty unless SetProgramFile ran, and then the write is refused and the
        // message shown.
        const bool written = WriteAutostartEntry(ProgramFile());
        if (!written)
            ShowMessage(AutostartNotCreatedMessage());
        // The setting records whether the entry was actually written, so a failed write stores
        // "no".
        SaveRegistryOdavoSetting("AutoReminders", written ? "yes" : "no");
        return;
    }
    if (!RemoveAutostartEntry()) {
        ShowMessage(AutostartNotRemovedMessage());
        // If removal fails, the setting is left as it was, because the entry still exists.
        return;
    }
    SaveRegistryOdavoSetting("AutoReminders", "no");
}

std::string AutostartNotCreatedMessage()
{
    // The file name and folder are computed at call time, so the message follows XDG_CONFIG_HOME.
    return std::string("Odavo kon niet worden ingesteld op automatisch starten bij aanmelden. Daardoor zal Odavo "
                       "niet automatisch op herinneringen controleren als u zich aanmeldt. ") +
           kCrLf + "Oplossing: " + kCrLf + "-Stel zelf automatisch starten bij aanmelden in voor het programma " +
           kCrLf + "  odavo met het argument '-checkonly' (in de instellingen van uw bureaublad, of met een " +
           kCrLf + "  bestand " + AutostartEntryFile().filename().string() + " in de map " +
           AutostartFolder().string() + ")." + kCrLf + "-Voor meer informatie kijk in Odavo Help.";
}

std::string AutostartNotRemovedMessage()
{
    return std::string("Automatisch starten bij aanmelden kon niet worden uitgezet, zodat Odavo bij het aanmelden "
                       "op herinneringen blijft controleren. ") +
           kCrLf + kCrLf + "Oplossing: " + kCrLf + "-Verwijder zelf het bestand " + AutostartEntryFile().string() +
           kCrLf + "  (of zet automatisch starten bij aanmelden voor Odavo uit in de instellingen van uw "
           "bureaublad)." + kCrLf + "-Voor meer informatie kijk in Odavo Help.";
}

} // namespace odavo
