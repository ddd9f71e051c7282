/*
 * Builds a table of record kinds, one entry per record type, each with its type name, record
 * length, a function that turns record bytes into named field texts, and the type's field
 * descriptions. Lookups index the table by kind, search it by type name ignoring letter case, or
 * pick a kind from a file's name and length. The fieldText overloads are chosen by each field
 * member's type as ForEachField visits the record. For files whose layout exists in two
 * generations, the file length decides which kind applies.
 */
#include "store/record_kind.h"

#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/old_records.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/record_codec.h"
#include "store/reminder_record.h"
#include "store/trip_record.h"

#include <array>

namespace odavo {
namespace {

// Any integral field is shown in decimal as std::to_string gives it.
template <class Integer>
    requires std::is_integral_v<Integer>
std::string fieldText(const FieldInfo&, Integer v)
{
    return std::to_string(v);
}
std::string fieldText(const FieldInfo&, float v)
{
    return FloatDumpText(v);
}
std::string fieldText(const FieldInfo&, const DateRecord& d)
{
    return DateRecordDumpText(d);
}
std::string fieldText(const FieldInfo& f, const std::string& v)
{
    // Raw fields hold the file's bytes; texts are already UTF-8.
    return EscapeControlCharacters(f.type == FieldType::Raw ? Cp1252ToUtf8(TrimTextBytes(v)) : v);
}
// A fixed array of 16-bit words is shown as its numbers separated by single spaces, e.g. {1, -2,
// 3} gives "1 -2 3".
template <std::size_t N>
std::string fieldText(const FieldInfo&, const std::array<std::int16_t, N>& words)
{
    std::string s;
    for (std::size_t i = 0; i < N; ++i) {
        if (i)
            s += ' ';
        s += std::to_string(words[i]);
    }
    return s;
}

// Decodes the bytes once, then adds one (name, text) pair per field in the order ForEachField
// visits the fields.
template <class Record>
RecordFields listFieldsOf(std::string_view bytes)
{
    const Record r = Record::decode(bytes);
    RecordFields fields;
    ForEachField<Record>([&](const auto& field) {
        fields.emplace_back(std::string(field.info.name), fieldText(field.info, r.*field.member));
    });
    return fields;
}

// In the order of RecordKind.
template <RecordKind Kind, class Record>
constexpr RecordKindInfo kindInfo(std::string_view typeName)
{
    return {Kind, typeName, Record::kLength, listFieldsOf<Record>, kRecordFieldInfos<Record>};
}

// RecordKindInfoFor indexes this array by the enum's integer value, so an entry moved out of place
// would hand back another kind's information.
const std::array<RecordKindInfo, 12> kRecordKinds = {{
    kindInfo<RecordKind::Fuel, FuelRecord>("FuelRecord"),
    kindInfo<RecordKind::Maintenance, MaintenanceRecord>("MaintenanceRecord"),
    kindInfo<RecordKind::OtherCost, OtherCostRecord>("OtherCostRecord"),
    kindInfo<RecordKind::Trip, TripRecord>("TripRecord"),
    kindInfo<RecordKind::PeriodicCost, PeriodicCostRecord>("PeriodicCostRecord"),
    kindInfo<RecordKind::Interest, InterestRecord>("InterestRecord"),
    kindInfo<RecordKind::BookValue, BookValueRecord>("BookValueRecord"),
    kindInfo<RecordKind::Reminder, ReminderRecord>("ReminderRecord"),
    kindInfo<RecordKind::RefuellingDetail, RefuellingDetailRecord>("RefuellingDetailRecord"),
    kindInfo<RecordKind::OldTrip, OldTripRecord>("OldTripRecord"),
    kindInfo<RecordKind::OldReminder, OldReminderRecord>("OldReminderRecord"),
    kindInfo<RecordKind::LegacyVehicleConfig, LegacyVehicleConfigRecord>("LegacyVehicleConfigRecord"),
}};

// Prefers the current layout when the length is a whole number of its records, else the older one
// if that fits, else the current one, so a damaged length is treated as current. An empty file (0)
// and any common multiple of both lengths pick current.
RecordKind byGeneration(std::uintmax_t length, RecordKind current, RecordKind older)
{
    if (length % RecordKindInfoFor(current).length == 0)
        return current;
    if (length % RecordKindInfoFor(older).length == 0)
        return older;
    return current;
}

}  // namespace

std::span<const RecordKindInfo> AllRecordKinds()
{
    return kRecordKinds;
}

const RecordKindInfo& RecordKindInfoFor(RecordKind kind)
{
    // Relies on kRecordKinds being in RecordKind order.
    return kRecordKinds[static_cast<std::size_t>(kind)];
}

std::optional<RecordKind> RecordKindByTypeName(std::string_view typeName)
{
    // Returns the first entry whose type name matches ignoring letter case, or nullopt when none
    // does.
    for (const RecordKindInfo& info : kRecordKinds)
        if (EqualsIgnoreCase(info.typeName, typeName))
            return info.kind;
    return std::nullopt;
}

std::string EscapeControlCharacters(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        // Control bytes and DEL become "\x" plus two uppercase hex digits, e.g. a tab (0x09) gives
        // "\x09"; bytes from 0x80 up pass through, so UTF-8 sequences stay whole.
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<RecordKind> RecordKindForFile(std::string_view fileName, std::uintmax_t fileLength)
{
    // Fixed file names are tested before the monthly extensions.
    if (EqualsIgnoreCase(fileName, "PERIODK.DTB"))
        return RecordKind::PeriodicCost;
    if (EqualsIgnoreCase(fileName, "rente.dtb"))
        return RecordKind::Interest;
    if (EqualsIgnoreCase(fileName, "BKW.DTB"))
        return RecordKind::BookValue;
    if (EqualsIgnoreCase(fileName, "WARNINGS.DTB"))
        return byGeneration(fileLength, RecordKind::Reminder, RecordKind::OldReminder);
    if (EqualsIgnoreCase(fileName, "WARNINGS.001"))
        return RecordKind::OldReminder;
    // Monthly files: a name before the extension is required.
    if (fileName.size() > 4) {
        if (EndsWithIgnoreCase(fileName, ".OVF"))
            return RecordKind::Fuel;
        if (EndsWithIgnoreCase(fileName, ".OVO"))
            return RecordKind::Maintenance;
        if (EndsWithIgnoreCase(fileName, ".OVE"))
            return RecordKind::OtherCost;
        if (EndsWithIgnoreCase(fileName, ".KMR"))
            return byGeneration(fileLength, RecordKind::Trip, RecordKind::OldTrip);
        // An .ini file counts only when it is exactly one record long.
        if (EndsWithIgnoreCase(fileName, ".ini") && fileLength == LegacyVehicleConfigRecord::kLength)
            return RecordKind::LegacyVehicleConfig;
    }
    // Any other name, or an .ini of another length, has no record kind.
    return std::nullopt;
}

}  // namespace odavo
