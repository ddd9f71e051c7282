/*
 * Prints the records of one vehicle file without ever writing it. The record kind comes from
 * --kind or from the file's name and size. The file size is checked before reading, and the read
 * itself is capped at kMaxRecordFileSize. Each whole record is shown field by field through the
 * kind's listFields. Bytes left over after the last whole record are reported on stderr
 * afterwards.
 */
#include "dump_command.h"

#include "cli_args.h"
#include "foundation/atomic_file.h"
#include "store/record_file.h"
#include "store/record_kind.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

namespace odavo::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDumpPrefix = "odavo-cli dump: ";

int usageError(const std::string& text)
{
    return RefuseArguments(kDumpPrefix, text);
}

// Joins every known type name with ", " for the error messages about --kind.
std::string knownTypeNames()
{
    std::string names;
    for (const RecordKindInfo& info : AllRecordKinds()) {
        if (!names.empty())
            names += ", ";
        names += info.typeName;
    }
    return names;
}

}  // namespace

int RunDump(const std::vector<std::string>& args)
{
    std::optional<RecordKind> forcedKind;
    std::optional<std::string> file;
    // --kind may come before or after the file. A repeated --kind replaces the earlier one. Any
    // word, even one starting with '-', is taken as the file name if no file has been given yet.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--kind") {
            if (i + 1 >= args.size())
                return usageError("--kind verwacht een recordsoort (" + knownTypeNames() + ")");
            forcedKind = RecordKindByTypeName(args[++i]);
            if (!forcedKind)
                return usageError("onbekende recordsoort '" + args[i] + "' (" + knownTypeNames() + ")");
        } else if (!file) {
            file = args[i];
        } else {
            return usageError("te veel argumenten (gebruik: dump [--kind SOORT] BESTAND)");
        }
    }
    if (!file)
        return usageError("geen bestand opgegeven (gebruik: dump [--kind SOORT] BESTAND)");

    const fs::path path(*file);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return usageError("bestand niet gevonden: " + *file);
    // When file_size fails, ec is set and the size check is skipped instead of refusing on the
    // error value. The read below then decides.
    if (fs::file_size(path, ec) > kMaxRecordFileSize && !ec)
        return usageError("bestand is beschadigd: veel groter dan een recordbestand kan zijn (niet gelezen): " + *file);
    const std::optional<std::string> bytes = ReadFileBytes(path, kMaxRecordFileSize);
    if (!bytes)
        return usageError("bestand kan niet worden gelezen: " + *file);

    // A forced kind skips detection, so any file can be shown as any kind.
    const std::optional<RecordKind> kind =
        forcedKind ? forcedKind : RecordKindForFile(path.filename().string(), bytes->size());
    if (!kind)
        return usageError("geen recordbestand (onbekende bestandssoort): " + *file);

    const RecordKindInfo& info = RecordKindInfoFor(*kind);
    // Integer division counts only whole records. For example, 100 bytes at 32 per record gives 3
    // records and 4 stray bytes.
    const std::size_t count = bytes->size() / info.length;
    std::cout << "# " << info.typeName << ", " << info.length << " bytes per record, " << count << " records\n";
    for (std::size_t n = 0; n < count; ++n) {
        std::cout << "# record " << (n + 1) << "\n";
        const std::string_view record = std::string_view(*bytes).substr(n * info.length, info.length);
        for (const auto& [name, value] : info.listFields(record))
            std::cout << name << ": " << value << "\n";
    }
    // Standard output is flushed first so the listing is complete before the stray-byte message
    // appears on stderr.
    std::cout.flush();

    const std::size_t stray = bytes->size() - count * info.length;
    if (stray != 0) {
        std::cerr << kDumpPrefix << *file << ": " << stray << " losse bytes na record " << count << " (lengte "
                  << bytes->size() << " is geen veelvoud van " << info.length << ")\n";
        return 1;
    }
    return 0;
}

Command DumpCommand()
{
    return Command{"dump", "dump [--kind SOORT] BESTAND",
                   "toon elk record van een voertuigbestand veld voor veld (alleen lezen)", RunDump};
}

}  // namespace odavo::cli
