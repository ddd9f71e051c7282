#pragma once

#include "store/record_codec.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace odavo {

// Every record layout the program reads.
enum class RecordKind {
    Fuel,
    Maintenance,
    OtherCost,
    Trip,
    PeriodicCost,
    Interest,
    BookValue,
    Reminder,
    RefuellingDetail,
    OldTrip,
    OldReminder,
    LegacyVehicleConfig,
};

// A record's fields as (name, value text) in layout order. Values: integers
// in decimal; floats in their shortest exact form with "."; dates as
// "day/month/year" with the numbers as stored ("15/3/4", "3/4/2005",
// "0/0/0"); texts trimmed, as UTF-8, with control characters written as
// "\xNN" so that every value stays on one line; word groups as numbers
// separated by single spaces.
using RecordFields = std::vector<std::pair<std::string, std::string>>;

struct RecordKindInfo {
    RecordKind kind;
    std::string_view typeName;  // "FuelRecord", ...
    std::size_t length;
    // Decodes one record (exactly `length` bytes) and lists its fields.
    RecordFields (*listFields)(std::string_view record);
    // The layout's field table, in layout order.
    std::span<const FieldInfo> fields;
};

std::span<const RecordKindInfo> AllRecordKinds();
const RecordKindInfo& RecordKindInfoFor(RecordKind kind);

// By type name, without regard to letter case ("FuelRecord", "tripRecord").
std::optional<RecordKind> RecordKindByTypeName(std::string_view typeName);

// The kind of a vehicle file from its name (no folder; letter case ignored)
// and its length in bytes:
//   *.OVF fuel, *.OVO maintenance, *.OVE other costs, *.KMR trips,
//   PERIODK.DTB, rente.dtb, BKW.DTB, WARNINGS.DTB, WARNINGS.001 (the old
//   reminders kept by their conversion), and *.ini of exactly 177 bytes
//   (the older binary vehicle configuration).
// Trip and reminder files exist in two generations. The current layout is
// taken whenever the length is a whole number of its records (an empty file
// included); otherwise the older one when the length is a whole number of
// older records; otherwise the current one, whose stray tail then shows.
// A length that both divide (57352 bytes for trips, 18518 for reminders) is
// read as the current layout: the conversion decides such files by the
// vehicle's recorded revision, which a file name alone does not give.
// nullopt: not a record file.
std::optional<RecordKind> RecordKindForFile(std::string_view fileName, std::uintmax_t fileLength);

// `text` with every control character (below 0x20, and 0x7F) written as
// "\xNN", so that text taken from a damaged file stays on one output line.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace odavo
