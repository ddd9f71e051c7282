/*
 * Plans and performs the import of another program's file into a vehicle's month files. PlanImport
 * reads the file, and readRows hands it to the reader for its format (Fuelio, LubeLogger, the
 * program's own CSV export or a CSV with a column map), which turns the lines into RawRows whose
 * numeric values are Cells tagged with their column. normalizeNumbers rewrites those numbers
 * column by column, one date order is decided for the whole file, and RowChecker then puts each
 * row through its entry window's check and into a Staging copy, so every later row is checked
 * against the rows before it. StoredRecords marks rows already present, ReasonPresenter turns the
 * checks' messages into refusal reasons, and RunImport holds the vehicle lock while it plans and
 * writes the changed files.
 */
#include "exchange/vehicle_import.h"

#include "entry/cost_entry_common.h"
#include "entry/dated_cost_entry.h"
#include "entry/fuel_entry.h"
#include "exchange/csv_export.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/program_settings.h"
#include "foundation/text.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/open_vehicle.h"
#include "store/other_cost_record.h"
#include "store/record_file.h"
#include "store/trip_record.h"
#include "store/vehicle_config.h"
#include "store/vehicle_energy.h"
#include "store/vehicle_lock.h"
#include "trips/trip_entry.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// --- Rows as the formats give them -------------------------------------------------------

// A value with the column it came from: numbers are read per column.
struct Cell {
    // normalizeNumbers groups cells by this name, so every cell under one name shares one decimal
    // separator; cells with an empty name are skipped.
    std::string column;
    std::string text;
};

// One line of the file in a shape shared by every reader, still as text. Which fields count
// depends on kind: the first group serves refuellings and costs, the second serves trips.
struct RawRow {
    ImportKind kind = ImportKind::Fuel;
    int line = 0;
    Cell date;
    Cell odometer, litres, amount, petrolDistance;  // refuelling, maintenance, other costs
    Cell begin, end, distance, rate, fixedAmount;   // trip
    // Stays true for rows whose reader sets nothing, including a mapped CSV without a vol column.
    bool fullTank = true;
    bool secondFuel = false;
    bool business = false;
    bool income = false;
    std::string place, remark, description;
    std::string from, to, route, address;
    TripKind tripKind = TripKind::Business;
    std::vector<std::string> warnings;
    // The first reason set wins: normalizeNumbers only fills it while it is empty, and PlanImport
    // uses it before it checks the date.
    std::string refusal;  // the format already says the row cannot be used
};

// A non-empty error makes PlanImport stop before any row is checked. A decimalFallback of 0 or a
// dateFallback of Unknown means the format has no notation of its own to settle open columns or
// orders.
struct FileRows {
    ImportFormat format = ImportFormat::Auto;
    std::vector<RawRow> rows;
    char decimalFallback = 0;              // the format's own decimal separator
    DateOrder dateFallback = DateOrder::Unknown;  // the format's own date order
    bool milesInFile = false;
    bool kilometresInFile = false;
    std::string error;  // a format error
};

// The vehicle the rows go to.
struct ImportVehicle {
    fs::path folder;
    fs::path ini;
    std::string fuelType;  // as `Fueltype` stores it
    bool business = false;
    bool miles = false;
};

// Trims, then lower-cases ASCII, so " Odo (KM) " and "odo (km)" are the same column.
std::string lowerText(std::string_view text)
{
    return AsciiLowerCase(TrimmedView(text));
}

// A header's columns by name (compared without regard to case and blanks).
class Header {
public:
    explicit Header(const std::vector<std::string>& names)
    {
        // emplace leaves an existing key alone, so of two columns with the same name the first one
        // is used.
        for (std::size_t i = 0; i < names.size(); ++i)
            m_index.emplace(lowerText(names[i]), i);
    }
    bool has(std::string_view name) const { return m_index.count(lowerText(name)) > 0; }
    std::optional<std::size_t> find(std::string_view name) const
    {
        const auto it = m_index.find(lowerText(name));
        return it == m_index.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }
    // The value of a column in a line ("" when the column or the value is missing).
    std::string value(const CsvRecord& record, std::string_view name) const
    {
        const std::optional<std::size_t> i = find(name);
        // Values are trimmed; a line shorter than the header gives "" for its missing columns.
        return i && *i < record.fields.size() ? std::string(TrimmedView(record.fields[*i])) : std::string();
    }
    Cell cell(const CsvRecord& record, std::string_view name) const
    {
        // The cell carries the name as the reader spelled it, which becomes the key
        // normalizeNumbers groups by.
        return Cell{std::string(name), value(record, name)};
    }

private:
    std::map<std::string, std::size_t> m_index;
};

// Dutch and English words for yes, plus "-1"; whatever is not listed counts as no wherever only
// isYes is asked.
bool isYes(std::string_view text)
{
    const std::string t = lowerText(text);
    return t == "1" || t == "true" || t == "yes" || t == "ja" || t == "j" || t == "y" || t == "x" || t == "vol" ||
           t == "waar" || t == "-1";
}

// The empty value counts as no. Only the mapped CSV's vol column refuses a value that is neither
// yes nor no.
bool isNo(std::string_view text)
{
    const std::string t = lowerText(text);
    return t.empty() || t == "0" || t == "false" || t == "no" || t == "nee" || t == "n" || t == "-" ||
           t == "onwaar" || t == "niet vol";
}

std::string joinedText(const std::string& first, const std::string& second)
{
    if (first.empty())
        return second;
    if (second.empty())
        return first;
    return first + " - " + second;
}

// --- Fuelio ---------------------------------------------------------------------------------

bool isFuelioSection(const CsvRecord& r)
{
    // A section line's first field starts with "## ", and the rest of it is the section's name.
    return r.fields.size() >= 1 && TrimmedView(r.fields[0]).substr(0, 3) == "## ";
}

// Parses the whole backup with ',' and splits it into named sections: the record after a section
// line is its header, the records after that are its lines. Records before the first section are
// ignored, and a repeated name reuses its section, replacing the header and appending the lines.
// The pointers stay valid because records is not changed afterwards.
FileRows readFuelio(const std::string& text, const ImportVehicle& vehicle)
{
    FileRows out;
    out.format = ImportFormat::Fuelio;
    out.decimalFallback = '.';
    out.dateFallback = DateOrder::Ymd;
    const std::vector<CsvRecord> records = ParseCsv(text, ',');
    // The sections with their header and lines.
    struct Section {
        std::vector<std::string> header;
        std::vector<const CsvRecord*> lines;
    };
    std::map<std::string, Section> sections;
    Section* current = nullptr;
    bool wantHeader = false;
    for (const CsvRecord& r : records) {
        if (isFuelioSection(r)) {
            const std::string name(TrimmedView(std::string_view(r.fields[0]).substr(3)));
            current = &sections[name];
            wantHeader = true;
        } else if (current && wantHeader) {
            current->header = r.fields;
            wantHeader = false;
        } else if (current) {
            current->lines.push_back(&r);
        }
    }
    const bool secondFuelKnown = VehicleEnergy(vehicle.fuelType).hasSecondFuel();

    if (const auto it = sections.find("Log"); it != sections.end()) {
        const Header h(it->second.header);
        // When both odometer columns exist, both flags are set and PlanImport refuses the file
        // whatever unit the vehicle uses.
        out.milesInFile = h.has("Odo (mi)");
        out.kilometresInFile = h.has("Odo (km)");
        const std::string odoColumn = out.milesInFile ? "Odo (mi)" : "Odo (km)";
        bool litres = h.has("Fuel (litres)");
        bool otherVolume = false;
        for (const std::string& name : it->second.header)
            if (lowerText(name).rfind("fuel (", 0) == 0 && lowerText(name) != "fuel (litres)")
                otherVolume = true;
        // A volume in some unit other than litres refuses the whole file, since nothing is
        // converted.
        if (!litres && otherVolume) {
            out.error = "het bestand geeft de brandstof niet in liters; zet de eenheid in Fuelio op liters en "
                        "maak de back-up opnieuw";
            return out;
        }
        for (const CsvRecord* r : it->second.lines) {
            RawRow row;
            row.kind = ImportKind::Fuel;
            row.line = r->line;
            row.date = Cell{"Data", h.value(*r, "Data")};
            row.odometer = h.cell(*r, odoColumn);
            row.litres = h.cell(*r, "Fuel (litres)");
            row.amount = h.cell(*r, "Price (optional)");
            // An empty price becomes "0", so the fuel check gets an amount to read.
            if (row.amount.text.empty())
                row.amount.text = "0";
            row.fullTank = isYes(h.value(*r, "Full"));
            row.place = h.value(*r, "City (optional)");
            row.remark = h.value(*r, "Notes (optional)");
            row.business = vehicle.business;
            // A second tank is imported as the second fuel; a vehicle whose energy knows no second
            // fuel refuses the row.
            if (h.value(*r, "TankNumber") == "2") {
                row.secondFuel = true;
                if (!secondFuelKnown)
                    row.refusal = "tankbeurt van een tweede brandstof, maar het voertuig rijdt op " +
                                  vehicle.fuelType + " alleen";
            }
            if (isYes(h.value(*r, "Missed")))
                row.warnings.push_back(
                    "er ontbreekt een tankbeurt vóór deze; het verbruik tot deze tankbeurt is onbetrouwbaar");
            out.rows.push_back(std::move(row));
        }
    }

    // Cost type IDs mapped to category names; an unknown ID looks up as "" (operator[] inserts
    // it).
    std::map<std::string, std::string> categories;
    if (const auto it = sections.find("CostCategories"); it != sections.end()) {
        const Header h(it->second.header);
        for (const CsvRecord* r : it->second.lines)
            categories[h.value(*r, "CostTypeID")] = h.value(*r, "Name");
    }
    if (const auto it = sections.find("Costs"); it != sections.end()) {
        const Header h(it->second.header);
        for (const CsvRecord* r : it->second.lines) {
            RawRow row;
            row.line = r->line;
            row.date = Cell{"Date", h.value(*r, "Date")};
            const std::string category = categories[h.value(*r, "CostTypeID")];
            // Only these category names become maintenance, and income always stays an other cost.
            const bool maintenance = category == "Service" || category == "Maintenance" || category == "MOT" ||
                                     category == "Tuning";
            row.income = isYes(h.value(*r, "isIncome"));
            row.kind = maintenance && !row.income ? ImportKind::Maintenance : ImportKind::OtherCost;
            row.amount = h.cell(*r, "Cost");
            if (row.kind == ImportKind::Maintenance)
                row.odometer = h.cell(*r, "Odo");
            const std::string title = h.value(*r, "CostTitle");
            row.description = title.empty() ? category : title;
            // The notes go along where the description has room for them.
            const std::string withNotes = joinedText(row.description, h.value(*r, "Notes"));
            const std::size_t size =
                DatedCostDescriptionSize(row.kind == ImportKind::Maintenance ? DatedCostKind::Maintenance
                                                                             : DatedCostKind::OtherCost);
            if (FitsTextField(withNotes, size))
                row.description = withNotes;
            row.business = vehicle.business;
            out.rows.push_back(std::move(row));
        }
    }
    return out;
}

// --- LubeLogger -----------------------------------------------------------------------------

enum class LubeKind { None, Fuel, Service, Tax };

// The fuel test comes first, so a fuel file that also has a Description column is still read as
// fuel; a tax file is one without Odometer.
LubeKind lubeKindOf(const Header& h)
{
    if (h.has("Date") && h.has("Odometer") && h.has("FuelConsumed") && h.has("Cost"))
        return LubeKind::Fuel;
    if (h.has("Date") && h.has("Odometer") && h.has("Description") && h.has("Cost"))
        return LubeKind::Service;
    if (h.has("Date") && h.has("Description") && h.has("Cost") && !h.has("Odometer"))
        return LubeKind::Tax;
    return LubeKind::None;
}

// Every line of a file has the one kind the header gives. No decimal or date fallback is set, so
// open columns and ambiguous dates are left to the values or the user. records.front() is the
// header; readRows only calls this with records.
FileRows readLubeLogger(const std::vector<CsvRecord>& records, const ImportVehicle& vehicle)
{
    FileRows out;
    out.format = ImportFormat::LubeLogger;
    const Header h(records.front().fields);
    const LubeKind kind = lubeKindOf(h);
    if (kind == LubeKind::None) {
        out.error = "geen LubeLogger-bestand: de kopregel noemt geen brandstof-, onderhouds- of belastingkolommen";
        return out;
    }
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CsvRecord& r = records[i];
        RawRow row;
        row.line = r.line;
        row.date = h.cell(r, "Date");
        row.amount = h.cell(r, "Cost");
        row.business = vehicle.business;
        if (kind == LubeKind::Fuel) {
            row.kind = ImportKind::Fuel;
            row.odometer = h.cell(r, "Odometer");
            row.litres = h.cell(r, "FuelConsumed");
            row.fullTank = isYes(h.value(r, "IsFillToFull"));
            if (isYes(h.value(r, "MissedFuelUp")))
                row.warnings.push_back(
                    "er ontbreekt een tankbeurt vóór deze; het verbruik tot deze tankbeurt is onbetrouwbaar");
            row.remark = h.value(r, "Notes");
        } else {
            row.kind = kind == LubeKind::Service ? ImportKind::Maintenance : ImportKind::OtherCost;
            if (kind == LubeKind::Service)
                row.odometer = h.cell(r, "Odometer");
            row.description = h.value(r, "Description");
            const std::string withNotes = joinedText(row.description, h.value(r, "Notes"));
            const std::size_t size = DatedCostDescriptionSize(
                kind == LubeKind::Service ? DatedCostKind::Maintenance : DatedCostKind::OtherCost);
            if (FitsTextField(withNotes, size))
                row.description = withNotes;
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

// --- Our own CSV export ------------------------------------------------------------------------

enum class OdavoKind { None, Fuel, Maintenance, OtherCost, Trip };

// Maintenance is tested before other costs because the other-cost columns are a subset of the
// maintenance columns.
OdavoKind odavoKindOf(const Header& h)
{
    if (!h.has("Datum"))
        return OdavoKind::None;
    if ((h.has("Liters") || h.has("kWh")) && h.has("Vol"))
        return OdavoKind::Fuel;
    if (h.has("Beginstand") && h.has("Eindstand"))
        return OdavoKind::Trip;
    if (h.has("Bedrag") && h.has("Omschrijving") && (h.has("Km-stand") || h.has("Milage")))
        return OdavoKind::Maintenance;
    if (h.has("Bedrag") && h.has("Omschrijving"))
        return OdavoKind::OtherCost;
    return OdavoKind::None;
}

FileRows readOdavo(const std::vector<CsvRecord>& records, const ImportVehicle& vehicle)
{
    FileRows out;
    out.format = ImportFormat::Odavo;
    // The notation the program's own export writes: decimal comma and day-month-year.
    out.decimalFallback = ',';
    out.dateFallback = DateOrder::Dmy;
    const Header h(records.front().fields);
    const OdavoKind kind = odavoKindOf(h);
    if (kind == OdavoKind::None) {
        out.error = "geen bestand van odavo-cli export-csv (tankbeurten, onderhoud, overige kosten of ritten)";
        return out;
    }
    out.milesInFile = h.has("Milage") || h.has("M's") || h.has("EUR/M");
    out.kilometresInFile = h.has("Km-stand") || h.has("Km's") || h.has("EUR/Km");
    // The miles spelling wins when present; otherwise "Km-stand" is looked up, giving "" when that
    // is missing too.
    const std::string odoColumn = h.has("Milage") ? "Milage" : "Km-stand";
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CsvRecord& r = records[i];
        RawRow row;
        row.line = r.line;
        row.date = h.cell(r, "Datum");
        const std::string zp = h.value(r, "Z/P");
        // With a Z/P column only "Z" is business; without it the vehicle's own setting applies.
        // For trips the same value also gives the trip kind.
        row.business = h.has("Z/P") ? zp == "Z" : vehicle.business;
        switch (kind) {
        case OdavoKind::Fuel: {
            row.kind = ImportKind::Fuel;
            // An electric vehicle's list counts its charges in kWh.
            row.litres = h.cell(r, h.has("Liters") ? "Liters" : "kWh");
            row.amount = h.cell(r, "Bedrag");
            row.odometer = h.cell(r, odoColumn);
            row.fullTank = h.value(r, "Vol") == "J";
            row.place = h.value(r, "Plaats");
            row.remark = h.value(r, "Opmerking");
            const std::string petrol = h.has("Km's B.") ? "Km's B." : "M's B.";
            if (h.has(petrol))
                row.petrolDistance = h.cell(r, petrol);
            // CsvFuelKind gives the fuel's index for this vehicle: 1 is the second fuel, and
            // nullopt refuses the row.
            const std::string energy = h.value(r, kCsvEnergyHeader);
            if (!energy.empty()) {
                if (const std::optional<int> fuelKind = CsvFuelKind(vehicle.fuelType, energy))
                    row.secondFuel = *fuelKind == 1;
                else
                    row.refusal = "brandstof '" + energy + "' past niet bij dit voertuig (" + vehicle.fuelType + ")";
            }
            break;
        }
        case OdavoKind::Maintenance:
        case OdavoKind::OtherCost: {
            row.kind = kind == OdavoKind::Maintenance ? ImportKind::Maintenance : ImportKind::OtherCost;
            row.amount = h.cell(r, "Bedrag");
            // Income is shown with its "+".
            row.income = kind == OdavoKind::OtherCost && TrimmedView(row.amount.text).substr(0, 1) == "+";
            if (kind == OdavoKind::Maintenance)
                row.odometer = h.cell(r, odoColumn);
            row.description = h.value(r, "Omschrijving");
            break;
        }
        case OdavoKind::Trip: {
            row.kind = ImportKind::Trip;
            row.begin = h.cell(r, "Beginstand");
            row.end = h.cell(r, "Eindstand");
            row.distance = h.cell(r, h.has("M's") ? "M's" : "Km's");
            row.rate = h.cell(r, h.has("EUR/M") ? "EUR/M" : "EUR/Km");
            const Cell amount = h.cell(r, "Bedrag");
            // A newer export carries the fixed amount and income ("J") in columns of their own.
            if (h.has(kCsvFixedAmountHeader)) {
                row.fixedAmount = h.cell(r, kCsvFixedAmountHeader);
                row.income = h.value(r, kCsvIncomeHeader) == "J";
            } else {
                // An older export: the amount shown is the fixed amount
                // unless a rate makes it, and income carries its "+".
                if (row.rate.text.empty())
                    row.fixedAmount = amount;
                row.income = TrimmedView(amount.text).substr(0, 1) == "+";
            }
            row.from = h.value(r, "Van");
            row.to = h.value(r, "Naar");
            row.route = h.value(r, "Route");
            row.address = h.value(r, "Adres");
            row.remark = h.value(r, "Opmerkingen");
            // "P" is private, "W" commuting, and anything else, including an empty value,
            // business.
            row.tripKind = zp == "P" ? TripKind::Private : zp == "W" ? TripKind::Commuting : TripKind::Business;
            break;
        }
        case OdavoKind::None:
            break;
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

// --- Any CSV with a column map -----------------------------------------------------------------

FileRows readMappedCsv(const std::vector<CsvRecord>& records, const ImportVehicle& vehicle, const std::string& map)
{
    FileRows out;
    out.format = ImportFormat::Csv;
    std::set<std::string> known;
    for (const ImportColumnField& field : ImportColumnFields())
        known.insert(field.key);
    std::map<std::string, std::string> columns;
    std::size_t start = 0;
    while (start <= map.size()) {
        std::size_t comma = map.find(',', start);
        if (comma == std::string::npos)
            comma = map.size();
        const std::string pair = map.substr(start, comma - start);
        start = comma + 1;
        if (TrimmedView(pair).empty())
            continue;
        const std::size_t eq = pair.find('=');
        const std::string key = eq == std::string::npos ? lowerText(pair) : lowerText(pair.substr(0, eq));
        // One bad pair (no '=', unknown key or empty column name) refuses the whole file.
        if (eq == std::string::npos || !known.count(key) || TrimmedView(pair.substr(eq + 1)).empty()) {
            out.error = "ongeldige kolomindeling '" + pair +
                        "' (gebruik veld=Kolom met velden datum, km, liters, bedrag, vol, plaats, opmerking, "
                        "omschrijving, zakelijk, inkomsten)";
            return out;
        }
        columns[key] = std::string(TrimmedView(pair.substr(eq + 1)));
    }
    if (!columns.count("datum") || !columns.count("bedrag")) {
        out.error = "de kolomindeling moet ten minste datum= en bedrag= noemen";
        return out;
    }
    // Every mapped column must be in the header, or the whole file is refused.
    const Header h(records.front().fields);
    for (const auto& [key, name] : columns)
        if (!h.has(name)) {
            out.error = "de kolom '" + name + "' (" + key + ") staat niet in de kopregel";
            return out;
        }
    // The kind follows from the keys: liters means refuellings, else km means maintenance, else
    // other costs.
    const ImportKind kind = columns.count("liters") ? ImportKind::Fuel
                            : columns.count("km")   ? ImportKind::Maintenance
                                                    : ImportKind::OtherCost;
    if (kind == ImportKind::Fuel && !columns.count("km")) {
        out.error = "voor tankbeurten moet de kolomindeling ook km= noemen";
        return out;
    }
    // An unmapped key gives "" or an empty Cell, whose empty column name keeps it out of
    // normalizeNumbers.
    const auto value = [&](const CsvRecord& r, const char* key) {
        const auto it = columns.find(key);
        return it == columns.end() ? std::string() : h.value(r, it->second);
    };
    const auto cell = [&](const CsvRecord& r, const char* key) {
        const auto it = columns.find(key);
        return it == columns.end() ? Cell{} : h.cell(r, it->second);
    };
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CsvRecord& r = records[i];
        RawRow row;
        row.kind = kind;
        row.line = r.line;
        row.date = cell(r, "datum");
        row.amount = cell(r, "bedrag");
        row.odometer = cell(r, "km");
        row.litres = cell(r, "liters");
        row.place = value(r, "plaats");
        row.remark = value(r, "opmerking");
        row.description = value(r, "omschrijving");
        // With a zakelijk column, any value that is not yes counts as private.
        row.business = columns.count("zakelijk") ? isYes(value(r, "zakelijk")) : vehicle.business;
        row.income = kind == ImportKind::OtherCost && isYes(value(r, "inkomsten"));
        if (columns.count("vol")) {
            const std::string full = value(r, "vol");
            if (isYes(full))
                row.fullTank = true;
            else if (isNo(full))
                row.fullTank = false;
            else
                row.refusal = "'" + full + "' in kolom " + columns["vol"] + " zegt niet of de tank vol is (ja/nee)";
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

// --- Reading the file ------------------------------------------------------------------------------

// The format the first lines show, or Auto when they show none.
ImportFormat detectFormat(const std::string& text)
{
    // The first line, taken up to and including its LF, is tested for a Fuelio section line.
    const std::vector<CsvRecord> head = ParseCsv(text.substr(0, text.find('\n') + 1), ',');
    if (!head.empty() && isFuelioSection(head.front()))
        return ImportFormat::Fuelio;
    const std::size_t eol = text.find_first_of("\r\n");
    const std::string first = text.substr(0, eol);
    // Otherwise the first line, up to its first CR or LF, is split with its own separator.
    // LubeLogger is tested before the program's own export.
    const std::vector<CsvRecord> header = ParseCsv(first, CsvSeparatorOf(first));
    if (header.empty())
        return ImportFormat::Auto;
    const Header h(header.front().fields);
    if (lubeKindOf(h) != LubeKind::None)
        return ImportFormat::LubeLogger;
    if (odavoKindOf(h) != OdavoKind::None)
        return ImportFormat::Odavo;
    return ImportFormat::Auto;
}

FileRows readRows(const std::string& text, const ImportVehicle& vehicle, const ImportOptions& options)
{
    FileRows out;
    ImportFormat format = options.format;
    if (format == ImportFormat::Auto)
        format = !options.columns.empty() ? ImportFormat::Csv : detectFormat(text);
    if (format == ImportFormat::Auto) {
        out.error = "de indeling van het bestand is niet te herkennen; noem de indeling (fuelio, lubelogger, odavo "
                    "of csv met --columns)";
        return out;
    }
    // Fuelio gets the whole text, since its sections each have a header of their own.
    if (format == ImportFormat::Fuelio)
        return readFuelio(text, vehicle);
    const std::size_t eol = text.find_first_of("\r\n");
    // The separator of the first line is used for every line of the file.
    const std::vector<CsvRecord> records = ParseCsv(text, CsvSeparatorOf(text.substr(0, eol)));
    if (records.empty()) {
        out.format = format;
        out.error = "het bestand is leeg";
        return out;
    }
    switch (format) {
    case ImportFormat::LubeLogger:
        return readLubeLogger(records, vehicle);
    case ImportFormat::Odavo:
        return readOdavo(records, vehicle);
    case ImportFormat::Csv:
        if (options.columns.empty()) {
            out.format = format;
            out.error = "bij indeling csv hoort een kolomindeling (--columns datum=...,bedrag=...)";
            return out;
        }
        return readMappedCsv(records, vehicle, options.columns);
    default:
        return out;
    }
}

// --- Messages as reasons ------------------------------------------------------------------------

// While rows are checked, a message of an entry window is the reason of the
// row's refusal instead of a window. Questions get the answer an import
// needs: a petrol refuelling of an LPG vehicle comes without a distance on
// petrol, and a trip with the start of another goes after it.
class ReasonPresenter : public MessagePresenter {
public:
    // Installs itself as the current presenter for its lifetime and restores the previous one on
    // destruction; copying is deleted so the restore happens once.
    ReasonPresenter()
        : m_previous(CurrentMessagePresenter())
    {
        SetMessagePresenter(this);
    }
    ~ReasonPresenter() override { SetMessagePresenter(m_previous); }
    ReasonPresenter(const ReasonPresenter&) = delete;
    ReasonPresenter& operator=(const ReasonPresenter&) = delete;

    int present(const Message& message) override
    {
        // The petrol-distance question gets yes, so an LPG vehicle's petrol refuelling goes in
        // without a distance on petrol.
        if (message.text == NoPetrolDistanceQuestion())
            return kAnswerYes;
        // Only the first OK-only message is kept until take(); every other question gets the
        // cautious answer for its buttons.
        if (message.buttons == kButtonsOk && m_reason.empty())
            m_reason = message.text;
        return CautiousAnswer(message.buttons);
    }
    // The problem the first message named, on one line; "" when none.
    std::string take()
    {
        // Keeps the first paragraph, up to the first blank line, and joins its lines with spaces.
        std::string problem = m_reason.substr(0, m_reason.find("\r\n\r\n"));
        m_reason.clear();
        for (std::size_t at; (at = problem.find("\r\n")) != std::string::npos;)
            problem.replace(at, 2, " ");
        return std::string(TrimmedView(problem));
    }

private:
    MessagePresenter* m_previous;
    std::string m_reason;
};

// --- Staging ------------------------------------------------------------------------------------------

// A scratch copy of the vehicle's month files in which the rows are stored
// one by one, as the entry windows would store them, so every check sees the
// rows before it. Memory-backed when the system has it: nothing of it needs
// to survive.
class Staging {
public:
    // Prefers /dev/shm when it is a writable folder, else the temp folder. mkdtemp makes a unique
    // folder; when it fails the folder stays empty and ok() is false.
    Staging()
    {
        std::error_code ec;
        fs::path base = "/dev/shm";
        if (!fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
            base = fs::temp_directory_path(ec);
        std::string pattern = (base / "odavo-import-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_folder = pattern;
    }
    ~Staging()
    {
        std::error_code ec;
        // The whole scratch folder goes when the object does, including on every early return of
        // PlanImport.
        if (!m_folder.empty())
            fs::remove_all(m_folder, ec);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    bool ok() const { return !m_folder.empty(); }
    const fs::path& folder() const { return m_folder; }

    // Copies the month files of the four kinds from `vehicleFolder` whose
    // month lies within the span, keeping what each held.
    bool copyFrom(const fs::path& vehicleFolder, int firstMonthIndex, int lastMonthIndex, std::string& error)
    {
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(vehicleFolder, ec)) {
            // Extensions are compared in lower case, so "OVF" and "ovf" both count; files without
            // a month in their name are skipped.
            const std::string ext = AsciiLowerCase(entry.path().extension().string());
            if (ext != ".ovf" && ext != ".ovo" && ext != ".ove" && ext != ".kmr")
                continue;
            const std::optional<DateRecord> month = MonthOfMonthlyFile(entry.path());
            if (!month || !entry.is_regular_file(ec))
                continue;
            // Month index year * 12 + month, the same measure PlanImport uses for the span.
            const int index = month->year * 12 + month->month;
            if (index < firstMonthIndex || index > lastMonthIndex)
                continue;
            const std::optional<std::string> bytes = ReadFileBytes(entry.path(), kMaxRecordFileSize);
            if (!bytes) {
                error = entry.path().string() + " kan niet worden gelezen";
                return false;
            }
            const std::string name = entry.path().filename().string();
            if (!WriteFileAtomically(m_folder / name, *bytes, &error))
                return false;
            // The original bytes let changes() leave out files the rows did not touch.
            m_original[name] = *bytes;
        }
        // Also false when iterating the vehicle folder reported an error through ec.
        return !ec;
    }

    // Every file the stored rows changed, as a replacement of the vehicle's file.
    std::vector<FileReplacement> changes(const fs::path& vehicleFolder) const
    {
        std::vector<FileReplacement> files;
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, ec)) {
            const std::string name = entry.path().filename().string();
            const std::optional<DateRecord> month = MonthOfMonthlyFile(entry.path());
            if (!month)
                continue;
            const std::optional<std::string> bytes = ReadFileBytes(entry.path(), kMaxRecordFileSize);
            const auto old = m_original.find(name);
            if (!bytes || (old != m_original.end() && old->second == *bytes))
                continue;
            files.push_back({vehicleFolder / name, *bytes, old == m_original.end() ? std::string() : old->second});
        }
        std::sort(files.begin(), files.end(),
                  [](const FileReplacement& a, const FileReplacement& b) { return a.file < b.file; });
        return files;
    }

private:
    fs::path m_folder;
    std::map<std::string, std::string> m_original;
};

// --- Stored records, for "al aanwezig" ------------------------------------------------------------------

// The stored records of the vehicle (as they were before the import), each
// matching at most one row, so a file with two equal rows adds the second
// when only one is stored.
class StoredRecords {
public:
    // Month files are read lazily from the vehicle's own folder, not the staging copy, so matches
    // are against the records as they were before the import. Example: one stored refuelling and
    // two equal rows give one "al aanwezig" and one added.
    explicit StoredRecords(fs::path folder)
        : m_folder(std::move(folder))
    {
    }

    bool takeMatch(ImportKind kind, const DateRecord& date, const std::string& bytes)
    {
        std::vector<Entry>& entries = monthOf(kind, date);
        for (Entry& e : entries)
            if (!e.taken && same(kind, e.bytes, bytes)) {
                e.taken = true;
                return true;
            }
        return false;
    }

private:
    struct Entry {
        std::string bytes;
        bool taken = false;
    };

    static const char* extensionOf(ImportKind kind)
    {
        switch (kind) {
        case ImportKind::Fuel:
            return "OVF";
        case ImportKind::Maintenance:
            return "OVO";
        case ImportKind::OtherCost:
            return "OVE";
        case ImportKind::Trip:
            return "KMR";
        }
        return "";
    }

    static int lengthOf(ImportKind kind)
    {
        switch (kind) {
        case ImportKind::Fuel:
            return static_cast<int>(FuelRecord::kLength);
        case ImportKind::Maintenance:
            return static_cast<int>(MaintenanceRecord::kLength);
        case ImportKind::OtherCost:
            return static_cast<int>(OtherCostRecord::kLength);
        case ImportKind::Trip:
            return static_cast<int>(TripRecord::kLength);
        }
        return 1;
    }

    std::vector<Entry>& monthOf(ImportKind kind, const DateRecord& date)
    {
        const int year = ExpandYear(date.year);
        // Example: OVF for May 2020 gives "OVF" plus 2020 * 12 + 5, i.e. "OVF24245".
        const std::string key = std::string(extensionOf(kind)) + std::to_string(year * 12 + date.month);
        auto it = m_months.find(key);
        if (it == m_months.end()) {
            std::vector<Entry> entries;
            const RecordList list = ReadAllRecords(MonthFilePath(m_folder, extensionOf(kind), date.month, year),
                                                   lengthOf(kind));
            // A month file that is missing or cannot be read gives no entries, so its rows all
            // count as new.
            if (list.ok)
                for (const std::string& r : list.records)
                    entries.push_back({r, false});
            it = m_months.emplace(key, std::move(entries)).first;
        }
        return it->second;
    }

    // Brings a reading to tenths whatever its stored decimals: 123 with no decimals is 1230, equal
    // to 1230 stored with one decimal; -1 stays -1.
    static std::int64_t tenths(std::int32_t value, std::int16_t decimals)
    {
        return value == -1 ? -1 : decimals == 1 ? value : static_cast<std::int64_t>(value) * 10;
    }

    // The same date, reading, litres and amount (what makes a record the same one).
    static bool same(ImportKind kind, const std::string& a, const std::string& b)
    {
        switch (kind) {
        case ImportKind::Fuel: {
            const FuelRecord x = FuelRecord::decode(a), y = FuelRecord::decode(b);
            return x.day == y.day && x.odometer == y.odometer && x.litres == y.litres && x.amount == y.amount;
        }
        case ImportKind::Maintenance: {
            const MaintenanceRecord x = MaintenanceRecord::decode(a), y = MaintenanceRecord::decode(b);
            return x.day == y.day && x.odometer == y.odometer && x.amount == y.amount;
        }
        case ImportKind::OtherCost: {
            const OtherCostRecord x = OtherCostRecord::decode(a), y = OtherCostRecord::decode(b);
            return x.day == y.day && x.amount == y.amount;
        }
        case ImportKind::Trip: {
            const TripRecord x = TripRecord::decode(a), y = TripRecord::decode(b);
            return x.date.day == y.date.day && tenths(x.beginReading, x.decimals) == tenths(y.beginReading, y.decimals) &&
                   tenths(x.endReading, x.decimals) == tenths(y.endReading, y.decimals) &&
                   tenths(x.distance, x.decimals) == tenths(y.distance, y.decimals) &&
                   std::max(x.fixedAmount, 0.0f) == std::max(y.fixedAmount, 0.0f) &&
                   std::max(x.ratePerDistance, 0.0f) == std::max(y.ratePerDistance, 0.0f);
        }
        }
        return false;
    }

    fs::path m_folder;
    std::map<std::string, std::vector<Entry>> m_months;
};

// --- Checking and storing one row ------------------------------------------------------------------

std::string shownNumber(const std::string& canonical)
{
    // Only the first '.' becomes ',': "45.67" is shown as "45,67".
    std::string t = canonical;
    if (const std::size_t point = t.find('.'); point != std::string::npos)
        t[point] = ',';
    return t;
}

// Builds the row's line for the plan from the normalized texts, skipping empty parts; e.g. "45,67
// l, EUR 80,00, 12345 km, vol".
std::string summaryOf(const RawRow& row, bool miles)
{
    const char* unit = miles ? " mijl" : " km";
    std::string s;
    const auto add = [&s](const std::string& part) {
        if (part.empty())
            return;
        if (!s.empty())
            s += ", ";
        s += part;
    };
    switch (row.kind) {
    case ImportKind::Fuel:
        add(row.litres.text.empty() ? "" : shownNumber(row.litres.text) + " l");
        add(row.amount.text.empty() ? "" : "EUR " + shownNumber(row.amount.text));
        add(row.odometer.text.empty() ? "" : row.odometer.text + unit);
        add(row.fullTank ? "vol" : "niet vol");
        if (row.secondFuel)
            add("tweede brandstof");
        add(row.place);
        break;
    case ImportKind::Maintenance:
    case ImportKind::OtherCost:
        add(row.amount.text.empty() ? "" : "EUR " + std::string(row.income ? "+" : "") + shownNumber(row.amount.text));
        add(row.odometer.text.empty() ? "" : row.odometer.text + unit);
        add(row.description);
        break;
    case ImportKind::Trip:
        add(row.begin.text.empty() && row.end.text.empty()
                ? ""
                : shownNumber(row.begin.text) + " - " + shownNumber(row.end.text) + unit);
        add(row.distance.text.empty() ? "" : shownNumber(row.distance.text) + unit);
        add(joinedText(row.from, row.to));
        add(row.remark);
        break;
    }
    return s;
}

// One row check with the settings PlanImport read once; the staging copy, stored records and
// reason presenter are shared by every row.
struct RowChecker {
    const ImportVehicle& vehicle;
    EntryDateSettings dates;
    int verifyKm = 0;
    bool verifyTank = true;
    Staging& staging;
    StoredRecords& stored;
    ReasonPresenter& reasons;

    // Checks take the date as typed text, so it is written with a short year in the user's own
    // separator and format.
    std::string displayDate(const DateRecord& d) const
    {
        const DateRecord shortDate{d.day, d.month, ShortYear(d.year)};
        return DateRecordToDisplayText(shortDate, dates.separator, dates.dateFormat);
    }

    // Checks the row as its entry window would and stores it in the staging
    // copy; the row's action and reason.
    void check(const RawRow& row, const DateRecord& date, ImportRowPlan& plan)
    {
        const std::string dateText = displayDate(date);
        std::optional<std::string> bytes;
        DateRecord checkedDate = date;
        GoesBeforeRule goesBefore;
        const char* extension = "";
        int length = 0;
        switch (row.kind) {
        case ImportKind::Fuel: {
            FuelEntryContext context;
            // The staging folder, not the vehicle folder, so checks see the rows stored before
            // this one.
            context.vehicleFolder = staging.folder();
            context.fuelType = FuelType(vehicle.ini);
            context.usesPrecedingEntry = UsesPrecedingEntry(vehicle.ini);
            context.usesMiles = vehicle.miles;
            context.tankVolume = TankVolume(vehicle.ini);
            context.verifyKm = verifyKm;
            context.verifyFuelUse = 0;
            context.verifyMaxFuelQuantity = verifyTank;
            context.dates = dates;
            FuelEntryInput input;
            input.dateText = dateText;
            input.litresText = row.litres.text;
            input.amountText = row.amount.text;
            input.odometerText = row.odometer.text;
            input.placeText = row.place;
            input.remarkText = row.remark;
            input.fullTank = row.fullTank;
            input.petrolSelected = row.secondFuel;
            input.petrolDistanceText = row.petrolDistance.text;
            FuelEntryOutcome out;
            if (const std::optional<CheckedFuelEntry> checked = CheckFuelEntry(input, FuelEntryMode{}, context, out)) {
                const FuelRecord record = checked->record;
                bytes = record.encode();
                checkedDate = checked->date;
                goesBefore = [record](std::string_view existing) { return FuelGoesBefore(record, existing); };
            }
            extension = "OVF";
            length = static_cast<int>(FuelRecord::kLength);
            break;
        }
        case ImportKind::Maintenance:
        case ImportKind::OtherCost: {
            const DatedCostKind kind =
                row.kind == ImportKind::Maintenance ? DatedCostKind::Maintenance : DatedCostKind::OtherCost;
            CostEntryContext context;
            context.vehicleFolder = staging.folder();
            context.business = vehicle.business;
            context.usesMiles = vehicle.miles;
            context.verifyKm = verifyKm;
            context.dates = dates;
            DatedCostInput input;
            input.dateText = dateText;
            input.odometerText = row.odometer.text;
            // The window takes an amount without sign; income is its own choice.
            std::string amount = row.amount.text;
            // A negative other cost becomes income without its sign; a negative maintenance amount
            // goes to the check unchanged.
            if (!amount.empty() && amount[0] == '-' && row.kind == ImportKind::OtherCost) {
                amount.erase(0, 1);
                input.income = true;
            }
            input.amountText = amount;
            input.income = input.income || row.income;
            input.descriptionText = row.description;
            input.business = row.business;
            CostEntryOutcome out;
            // Returns the record's bytes or nullopt, and sets checkedDate.
            bytes = CheckNewDatedCostEntry(kind, input, context, out, checkedDate);
            const std::int16_t day = checkedDate.day;
            goesBefore = [day](std::string_view existing) { return DatedCostGoesBefore(day, existing); };
            extension = row.kind == ImportKind::Maintenance ? "OVO" : "OVE";
            length = DatedCostRecordLength(kind);
            break;
        }
        case ImportKind::Trip: {
            TripEntryContext context;
            context.vehicleFolder = staging.folder();
            context.usesMiles = vehicle.miles;
            context.dates = dates;
            TripEntryInput input;
            input.dateText = dateText;
            input.remarkText = row.remark;
            input.kind = row.tripKind;
            input.beginText = row.begin.text;
            input.endText = row.end.text;
            input.distanceText = row.distance.text;
            input.fromText = row.from;
            input.toText = row.to;
            input.routeText = row.route;
            input.addressText = row.address;
            input.updateLists = false;
            // The texts are normalized by now, so ReadNumber gets a canonical number.
            input.money.ratePerDistance = row.rate.text.empty() ? 0.0f : ReadNumber(row.rate.text);
            input.money.fixedAmount = row.fixedAmount.text.empty() ? 0.0f : ReadNumber(row.fixedAmount.text);
            input.money.income = row.income ? -1 : 0;
            TripEntryOutcome out;
            if (const std::optional<CheckedTripEntry> checked = CheckTripEntry(input, TripEntryMode{}, context, out)) {
                const TripRecord record = checked->record;
                bytes = record.encode();
                checkedDate = checked->date;
                goesBefore = [record](std::string_view existing) { return TripGoesBefore(record, existing); };
                // What the trip window asks about readings that do not follow
                // on is a warning here: the file says what was driven.
                if (std::optional<std::string> question =
                        TripChainQuestion(staging.folder(), record, TripEntryMode{})) {
                    // The question's final " Toch opslaan?" is cut off; the rest becomes a warning
                    // and the trip is still stored.
                    const std::size_t ask = question->rfind(" Toch opslaan?");
                    plan.warnings.push_back(ask == std::string::npos ? *question : question->substr(0, ask));
                }
            }
            extension = "KMR";
            length = static_cast<int>(TripRecord::kLength);
            break;
        }
        }
        if (!bytes) {
            plan.action = ImportAction::Refused;
            // The reason is the first message the check showed, or a general text when it showed
            // none.
            plan.reason = reasons.take();
            if (plan.reason.empty())
                plan.reason = "de gegevens zijn niet geldig";
            return;
        }
        // Discards a message from a check that passed, so it cannot become the next row's reason.
        reasons.take();
        // A row already stored is in the staging copy already and is not inserted again.
        if (stored.takeMatch(row.kind, checkedDate, *bytes)) {
            plan.action = ImportAction::Present;
            return;
        }
        const fs::path target =
            MonthFilePath(staging.folder(), extension, checkedDate.month, ExpandYear(checkedDate.year));
        // goesBefore places the record among the month's records as the entry window would.
        const RecordFileResult put = InsertRecordInOrder(target, length, *bytes, goesBefore);
        if (!put) {
            plan.action = ImportAction::Refused;
            plan.reason = "kan niet worden opgeslagen: " + put.message;
            return;
        }
        plan.action = ImportAction::Add;
    }
};

// --- Numbers and dates of the whole file ------------------------------------------------------------

std::vector<Cell*> numberCells(RawRow& row)
{
    // The nine numeric cells of a row; their order does not matter.
    return {&row.odometer, &row.litres,  &row.amount, &row.petrolDistance, &row.begin,
            &row.end,      &row.distance, &row.rate,  &row.fixedAmount};
}

// Reads every number of the rows with its column's decimal separator; a row
// whose value cannot be read, or that leaves its column's separator open,
// is refused with that reason.
void normalizeNumbers(FileRows& file, ImportPlan& plan)
{
    // Cells are grouped by column name across all rows, so each column gets one separator of its
    // own.
    std::map<std::string, std::vector<std::pair<std::size_t, Cell*>>> columns;
    for (std::size_t r = 0; r < file.rows.size(); ++r)
        for (Cell* cell : numberCells(file.rows[r]))
            if (!cell->column.empty() && !cell->text.empty())
                columns[cell->column].push_back({r, cell});
    for (auto& [name, cells] : columns) {
        std::vector<std::string> values;
        for (const auto& [row, cell] : cells)
            values.push_back(cell->text);
        const DecimalColumn column = FindDecimalSeparator(values, file.decimalFallback);
        // The separator chosen for each column goes into the plan.
        plan.decimalSeparators.push_back({name, column.separator});
        std::set<std::size_t> unclear(column.unclear.begin(), column.unclear.end());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            RawRow& row = file.rows[cells[i].first];
            Cell& cell = *cells[i].second;
            // A value left open by its column refuses its row, with only the first reason of a row
            // kept.
            if (unclear.count(i)) {
                if (row.refusal.empty())
                    row.refusal = "kolom " + name + ": bij '" + cell.text +
                                  "' is niet te zien of \",\" of \".\" het decimaalteken is";
                continue;
            }
            const std::optional<std::string> number = NormalizeNumber(cell.text, column.separator);
            if (!number) {
                if (row.refusal.empty())
                    row.refusal = "kolom " + name + ": '" + cell.text + "' is geen getal";
                continue;
            }
            // A whole reading may come as "12345.0".
            std::string value = *number;
            // Only for the odometer and the petrol distance, and only when the decimals are all
            // zeros: "12345.0" becomes "12345", while "12345.5" stays.
            if (const std::size_t point = value.find('.');
                point != std::string::npos && value.find_first_not_of('0', point + 1) == std::string::npos &&
                (&cell == &row.odometer || &cell == &row.petrolDistance))
                value.erase(point);
            cell.text = value;
        }
    }
}

}  // namespace

const std::vector<ImportColumnField>& ImportColumnFields()
{
    // The keys a column map accepts, each with its caption.
    static const std::vector<ImportColumnField> fields = {
        {"datum", "Datum"},           {"km", "Kilometerstand"},          {"liters", "Liters"},
        {"bedrag", "Bedrag"},         {"vol", "Volle tank"},             {"plaats", "Plaats"},
        {"opmerking", "Opmerking"},   {"omschrijving", "Omschrijving"},  {"zakelijk", "Zakelijk"},
        {"inkomsten", "Inkomsten"},
    };
    return fields;
}

// The first line's fields, split with that line's own separator; empty when the file cannot be
// read or is empty.
std::vector<std::string> ImportFileHeader(const fs::path& file)
{
    const std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
    if (!bytes)
        return {};
    const std::string text = ImportTextFromBytes(*bytes);
    const std::string first = text.substr(0, text.find_first_of("\r\n"));
    const std::vector<CsvRecord> header = ParseCsv(first, CsvSeparatorOf(first));
    return header.empty() ? std::vector<std::string>{} : header.front().fields;
}

std::optional<ImportFormat> ImportFormatFromName(std::string_view name)
{
    // Exact names only, as ImportFormatName gives them.
    for (ImportFormat f : {ImportFormat::Auto, ImportFormat::Fuelio, ImportFormat::LubeLogger, ImportFormat::Odavo,
                           ImportFormat::Csv})
        if (name == ImportFormatName(f))
            return f;
    return std::nullopt;
}

const char* ImportFormatName(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Auto:
        return "auto";
    case ImportFormat::Fuelio:
        return "fuelio";
    case ImportFormat::LubeLogger:
        return "lubelogger";
    case ImportFormat::Odavo:
        return "odavo";
    case ImportFormat::Csv:
        return "csv";
    }
    return "";
}

std::string ImportFormatCaption(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Auto:
        return "Herkennen uit het bestand";
    case ImportFormat::Fuelio:
        return "Fuelio-back-up";
    case ImportFormat::LubeLogger:
        return "LubeLogger";
    case ImportFormat::Odavo:
        return "Odavo (CSV-export)";
    case ImportFormat::Csv:
        return "CSV met kolomindeling";
    }
    return "";
}

const char* ImportKindWord(ImportKind kind)
{
    switch (kind) {
    case ImportKind::Fuel:
        return "tankbeurten";
    case ImportKind::Maintenance:
        return "onderhoud";
    case ImportKind::OtherCost:
        return "overige kosten";
    case ImportKind::Trip:
        return "ritten";
    }
    return "";
}

int ImportPlan::count(ImportKind kind, ImportAction action) const
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const ImportRowPlan& r) {
        return r.kind == kind && r.action == action;
    }));
}

bool ImportPlan::holds(ImportKind kind) const
{
    return std::any_of(rows.begin(), rows.end(), [&](const ImportRowPlan& r) { return r.kind == kind; });
}

bool ImportPlan::anyRefused() const
{
    return std::any_of(rows.begin(), rows.end(), [](const ImportRowPlan& r) { return r.action == ImportAction::Refused; });
}

// Example: "tankbeurten: 3 toegevoegd, 1 al aanwezig, 0 geweigerd".
std::string ImportCountLine(const ImportPlan& plan, ImportKind kind)
{
    return std::string(ImportKindWord(kind)) + ": " + std::to_string(plan.count(kind, ImportAction::Add)) +
           " toegevoegd, " + std::to_string(plan.count(kind, ImportAction::Present)) + " al aanwezig, " +
           std::to_string(plan.count(kind, ImportAction::Refused)) + " geweigerd";
}

// Reads and checks the whole file without touching the vehicle: the changed month files come back
// in plan.files, and ok is set only when every row has been through its checks.
ImportPlan PlanImport(const fs::path& file, const fs::path& vehicleFolder, const ImportOptions& options,
                      const ImportProgress& progress)
{
    ImportPlan plan;
    plan.format = options.format;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        plan.error = "bestand niet gevonden: " + file.string();
        return plan;
    }
    if (fs::file_size(file, ec) > kMaxRecordFileSize) {
        plan.error = "het bestand is te groot om in te lezen: " + file.string();
        return plan;
    }
    const std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
    if (!bytes) {
        plan.error = "het bestand kan niet worden gelezen: " + file.string();
        return plan;
    }
    ImportVehicle vehicle;
    vehicle.folder = vehicleFolder;
    // The vehicle's ini file is found from its folder's parent and its folder name.
    vehicle.ini = VehicleIniPath(vehicleFolder.parent_path(), vehicleFolder.filename().string());
    vehicle.fuelType = StoredFuelType(vehicle.ini);
    vehicle.business = IsBusinessVehicle(vehicle.ini);
    vehicle.miles = UsesMiles(vehicle.ini);

    FileRows rows = readRows(ImportTextFromBytes(*bytes), vehicle, options);
    plan.format = rows.format;
    if (!rows.error.empty()) {
        plan.error = rows.error;
        return plan;
    }
    // Distances are never converted: a file in the other unit is refused whole.
    if (rows.milesInFile && !vehicle.miles) {
        plan.error = "het bestand geeft afstanden in mijlen en het voertuig rekent in kilometers; er wordt niets "
                     "omgerekend";
        return plan;
    }
    if (rows.kilometresInFile && vehicle.miles) {
        plan.error = "het bestand geeft afstanden in kilometers en het voertuig rekent in mijlen; er wordt niets "
                     "omgerekend";
        return plan;
    }

    // Before dates and checks, so summaries and checks see canonical numbers.
    normalizeNumbers(rows, plan);

    // The date order of the whole file.
    std::vector<std::string> dateValues;
    for (const RawRow& row : rows.rows)
        dateValues.push_back(row.date.text);
    // An explicit order wins. When several orders fit equally, the format's own order is used if
    // it is among them; otherwise planning stops. Example: only "05/08/2020" in a LubeLogger file
    // fits dmy and mdy and asks for "--dates dmy of --dates mdy".
    DateOrder order = options.dates;
    if (order == DateOrder::Unknown && !dateValues.empty()) {
        const DateOrderFinding finding = FindDateOrder(dateValues);
        if (finding.orders.size() == 1) {
            // When no order fits, order stays Unknown and every row is refused as no date.
            order = finding.orders.front();
        } else if (finding.orders.size() > 1) {
            const bool formatOrderFits = std::find(finding.orders.begin(), finding.orders.end(), rows.dateFallback) !=
                                         finding.orders.end();
            if (formatOrderFits) {
                order = rows.dateFallback;
            } else {
                plan.needsDateOrder = true;
                plan.possibleDateOrders = finding.orders;
                std::string choices;
                for (DateOrder o : finding.orders)
                    choices += std::string(choices.empty() ? "" : " of ") + "--dates " + DateOrderText(o);
                plan.error = "de datums passen in meer dan één volgorde (elke dag is 12 of kleiner); geef de "
                             "volgorde op: " +
                             choices;
                return plan;
            }
        }
    }
    plan.dateOrder = order;

    // The checks read the settings once, as an entry window does when it opens.
    EntryDateSettings dates = CurrentEntryDateSettings();
    // An unknown date format falls back to dd/MM/yy so displayDate gives text the checks can read.
    if (!IsKnownDateFormat(dates.dateFormat))
        dates.dateFormat = "dd/MM/yy";
    const CloseDateCheck close =
        CheckCloseDateText(ReadVehicleValue(vehicle.ini, vehicle_key::kGeneral, vehicle_key::kCloseDate, kNone));
    // The close date in the short-year form the checks compare with, or an empty record when there
    // is none.
    dates.closeDate = close.date ? DateRecord{close.date->day, close.date->month, ShortYear(close.date->year)}
                                 : DateRecord{};
    // History is old by nature: the question about old data is not asked.
    dates.oldDataLimit = 0;
    const std::string verifyKm = GetRegistryOdavoSetting("VerifyKm");
    // Without a stored setting, "2" is used.
    const int kmMonths = VerifyKmFromText(verifyKm.empty() ? "2" : verifyKm);

    // The dates, and the months the checks look at.
    std::vector<std::optional<DateRecord>> rowDates(rows.rows.size());
    int firstIndex = 0, lastIndex = 0;
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        rowDates[r] = ReadDateInOrder(rows.rows[r].date.text, order);
        if (!rowDates[r])
            continue;
        const int index = rowDates[r]->year * 12 + rowDates[r]->month;
        // firstIndex 0 means not set yet; a real date never has index 0.
        firstIndex = firstIndex == 0 ? index : std::min(firstIndex, index);
        lastIndex = std::max(lastIndex, index);
    }

    Staging staging;
    std::string error;
    // The copy reaches 13 months beyond the file's dates on each side: rows of May 2020 only
    // (index 24245) copy April 2019 to June 2021. When no row has a date, no month file lies in
    // the span.
    if (!staging.ok() || !staging.copyFrom(vehicleFolder, firstIndex - 13, lastIndex + 13, error)) {
        plan.error = "een werkkopie van de voertuiggegevens kan niet worden gemaakt" +
                     (error.empty() ? std::string() : ": " + error);
        return plan;
    }
    StoredRecords stored(vehicleFolder);
    ReasonPresenter reasons;
    RowChecker checker{vehicle, dates, kmMonths, !SettingIsNo("VerifyMaxFuelQuantity"), staging, stored, reasons};

    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        const RawRow& row = rows.rows[r];
        ImportRowPlan rowPlan;
        rowPlan.kind = row.kind;
        rowPlan.line = row.line;
        rowPlan.warnings = row.warnings;
        rowPlan.summary = summaryOf(row, vehicle.miles);
        rowPlan.dateText = rowDates[r] ? CsvDashedDate(*rowDates[r]) : row.date.text;
        // Reasons in this order: the reader's refusal, an unreadable date, a year a record cannot
        // hold, then the entry check.
        if (!row.refusal.empty()) {
            rowPlan.reason = row.refusal;
        } else if (!rowDates[r]) {
            rowPlan.reason = row.date.text.empty()
                                 ? "er is geen datum"
                                 : "'" + row.date.text + "' is geen datum in de volgorde " + DateOrderText(order);
        } else if (rowDates[r]->year < 1980 || rowDates[r]->year > 2079) {
            // Outside the years a record can hold; the window's own message.
            const std::string message = InvalidEntryDateMessage(row.date.text, dates.dateFormat);
            // The window's message is made one line of its first paragraph, as
            // ReasonPresenter::take does.
            rowPlan.reason = message.substr(0, message.find("\r\n\r\n"));
            for (std::size_t at; (at = rowPlan.reason.find("\r\n")) != std::string::npos;)
                rowPlan.reason.replace(at, 2, " ");
        } else {
            checker.check(row, *rowDates[r], rowPlan);
        }
        if (rowPlan.action == ImportAction::Add) {
            const DateRecord d = *rowDates[r];
            // A day of 0 means no row has been added yet.
            if (plan.firstAdded.day == 0 || CompareDates(d, plan.firstAdded) < 0)
                plan.firstAdded = d;
            if (plan.lastAdded.day == 0 || CompareDates(d, plan.lastAdded) > 0)
                plan.lastAdded = d;
        }
        plan.rows.push_back(std::move(rowPlan));
        if (progress)
            progress(r + 1, rows.rows.size());
    }
    // Taken after every row has been staged, so each file holds all of its added rows.
    plan.files = staging.changes(vehicleFolder);
    plan.ok = true;
    return plan;
}

ImportOutcome RunImport(const fs::path& file, const fs::path& vehicleFolder, const ImportOptions& options,
                        bool dryRun, const ImportProgress& progress)
{
    ImportOutcome outcome;
    // Held from reading the stored records until every file is written, so
    // no change of another program comes in between.
    VehicleLock lock(vehicleFolder);
    if (!lock) {
        outcome.error = lock.failure();
        // The lock's failure goes into both the outcome and its plan.
        outcome.plan.error = outcome.error;
        return outcome;
    }
    outcome.plan = PlanImport(file, vehicleFolder, options, progress);
    const ImportPlan& plan = outcome.plan;
    // Nothing is written for a failed plan, a dry run, refused rows without skipBad, or a plan
    // with no changed files.
    if (!plan.ok || dryRun || (plan.anyRefused() && !options.skipBad) || plan.files.empty())
        return outcome;
    std::string error;
    // The files are written atomically; on failure the message says the vehicle is unchanged, and
    // written stays false.
    if (!WriteFilesAtomically(plan.files, &error)) {
        outcome.error = "de gegevens zijn niet opgeslagen, het voertuig is ongewijzigd: " + error;
        return outcome;
    }
    outcome.written = true;
    return outcome;
}

}  // namespace odavo
