#pragma once

#include "exchange/import_text.h"
#include "foundation/atomic_file.h"
#include "foundation/dates.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Import of refuellings, maintenance, other costs and trips from the files of
// other programs and from our own CSV export. One road for every format:
// the file is read into rows, its numbers and dates are read with the
// notation found from the whole file, every row passes the checks of its
// entry window (its own message is the reason of a refusal), a row equal to
// a stored record is left out, and the rows are written as one change
// through the store's journal under the vehicle's lock: all or nothing.

enum class ImportFormat { Auto, Fuelio, LubeLogger, Odavo, Csv };

// "auto", "fuelio", "lubelogger", "odavo", "csv".
std::optional<ImportFormat> ImportFormatFromName(std::string_view name);
const char* ImportFormatName(ImportFormat format);
// What the import window shows ("Fuelio-back-up", ...).
std::string ImportFormatCaption(ImportFormat format);

// In the order the command line reports them.
enum class ImportKind { Fuel, Maintenance, OtherCost, Trip };
inline constexpr ImportKind kImportKinds[] = {ImportKind::Fuel, ImportKind::Maintenance, ImportKind::OtherCost,
                                             ImportKind::Trip};
// "tankbeurten", "onderhoud", "overige kosten", "ritten".
const char* ImportKindWord(ImportKind kind);

struct ImportOptions {
    ImportFormat format = ImportFormat::Auto;
    DateOrder dates = DateOrder::Unknown;  // Unknown: found from the file
    // For format csv: "datum=Datum,km=Kilometerstand,liters=Liters,bedrag=Totaal,vol=Vol".
    std::string columns;
    bool skipBad = false;  // write the good rows when some are refused
};

// The fields a column map of a plain CSV can name, with what the window calls them.
struct ImportColumnField {
    const char* key;      // "datum", "km", ...
    const char* caption;  // "Datum", "Kilometerstand", ...
};
const std::vector<ImportColumnField>& ImportColumnFields();

// The column names of a CSV file's header line (empty when it has none).
std::vector<std::string> ImportFileHeader(const std::filesystem::path& file);

enum class ImportAction { Add, Present, Refused };

// What happens to one row of the file.
struct ImportRowPlan {
    ImportKind kind = ImportKind::Fuel;
    int line = 0;  // its line in the file
    ImportAction action = ImportAction::Refused;
    std::string reason;  // a refusal's reason: the problem its entry window names
    std::vector<std::string> warnings;
    std::string dateText;  // dd-mm-yyyy, or the text as found when it is no date
    std::string summary;   // its figures and text, as the preview shows them
};

struct ImportPlan {
    // False for a usage or format error (`error` says which): nothing of the
    // file can be imported as it stands.
    bool ok = false;
    std::string error;
    // The dates fit more than one order: the user must name it (`error` set).
    bool needsDateOrder = false;
    std::vector<DateOrder> possibleDateOrders;

    ImportFormat format = ImportFormat::Auto;
    DateOrder dateOrder = DateOrder::Unknown;
    // Each number column with the decimal separator it was read with (0: none).
    std::vector<std::pair<std::string, char>> decimalSeparators;
    std::vector<ImportRowPlan> rows;

    // The files the rows to add change, with their old and new bytes.
    std::vector<FileReplacement> files;
    // The period of the rows to add (four-digit years; day 0 when none).
    DateRecord firstAdded;
    DateRecord lastAdded;

    int count(ImportKind kind, ImportAction action) const;
    bool holds(ImportKind kind) const;
    bool anyRefused() const;
};

// Called after each row that was checked.
using ImportProgress = std::function<void(std::size_t done, std::size_t total)>;

// Reads and checks `file` for the vehicle in `vehicleFolder` without writing
// anything to it. Messages the checks raise become reasons, never windows.
ImportPlan PlanImport(const std::filesystem::path& file, const std::filesystem::path& vehicleFolder,
                      const ImportOptions& options, const ImportProgress& progress = {});

struct ImportOutcome {
    ImportPlan plan;
    bool written = false;  // the rows to add are in
    std::string error;     // a write failure (nothing changed)
};

// Plans again under the vehicle's lock and writes the rows to add as one
// change, when nothing was refused or `options.skipBad`; `dryRun` writes
// nothing.
ImportOutcome RunImport(const std::filesystem::path& file, const std::filesystem::path& vehicleFolder,
                        const ImportOptions& options, bool dryRun = false, const ImportProgress& progress = {});

// "tankbeurten: 12 toegevoegd, 3 al aanwezig, 1 geweigerd".
std::string ImportCountLine(const ImportPlan& plan, ImportKind kind);

}  // namespace odavo
