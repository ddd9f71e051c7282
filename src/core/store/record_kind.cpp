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

class FieldList {
public:
    FieldList& number(std::string_view name, std::int64_t v) { return add(name, std::to_string(v)); }
    FieldList& real(std::string_view name, float v) { return add(name, FloatDumpText(v)); }
    FieldList& date(std::string_view name, const DateRecord& d) { return add(name, DateRecordDumpText(d)); }
    FieldList& text(std::string_view name, std::string_view utf8)
    {
        return add(name, EscapeControlCharacters(utf8));
    }
    FieldList& raw(std::string_view name, std::string_view bytes)
    {
        return add(name, EscapeControlCharacters(Cp1252ToUtf8(TrimTextBytes(bytes))));
    }
    template <std::size_t N>
    FieldList& words(std::string_view name, const std::array<std::int16_t, N>& w)
    {
        std::string s;
        for (std::size_t i = 0; i < N; ++i) {
            if (i)
                s += ' ';
            s += std::to_string(w[i]);
        }
        return add(name, s);
    }
    RecordFields take() { return std::move(m_fields); }

private:
    FieldList& add(std::string_view name, std::string value)
    {
        m_fields.emplace_back(std::string(name), std::move(value));
        return *this;
    }
    RecordFields m_fields;
};

std::string fieldText(const FieldInfo&, std::int16_t v)
{
    return std::to_string(v);
}
std::string fieldText(const FieldInfo&, std::int32_t v)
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

RecordFields maintenanceFields(std::string_view bytes)
{
    auto r = MaintenanceRecord::decode(bytes);
    return FieldList()
        .number("day", r.day)
        .real("odometer", r.odometer)
        .real("amount", r.amount)
        .text("description", r.description)
        .raw("unusedBytes250", r.unusedBytes250)
        .words("extensionWords0to1", r.extensionWords0to1)
        .number("business", r.business)
        .words("extensionWords3to10", r.extensionWords3to10)
        .take();
}

RecordFields otherCostFields(std::string_view bytes)
{
    auto r = OtherCostRecord::decode(bytes);
    return FieldList()
        .number("day", r.day)
        .real("amount", r.amount)
        .text("description", r.description)
        .raw("unusedBytes326", r.unusedBytes326)
        .words("extensionWords0to1", r.extensionWords0to1)
        .number("business", r.business)
        .words("extensionWords3to10", r.extensionWords3to10)
        .take();
}

RecordFields tripFields(std::string_view bytes)
{
    auto r = TripRecord::decode(bytes);
    return FieldList()
        .date("date", r.date)
        .number("decimals", r.decimals)
        .text("remark", r.remark)
        .number("beginReading", r.beginReading)
        .number("endReading", r.endReading)
        .number("distance", r.distance)
        .text("from", r.from)
        .raw("unusedBytes180", r.unusedBytes180)
        .text("to", r.to)
        .text("address", r.address)
        .text("route", r.route)
        .number("businessTravel", r.businessTravel)
        .real("fixedAmount", r.fixedAmount)
        .real("ratePerDistance", r.ratePerDistance)
        .number("income", r.income)
        .words("extensionWords0to1", r.extensionWords0to1)
        .number("tripKind", r.tripKind)
        .words("extensionWords3to9", r.extensionWords3to9)
        .number("layoutMark", r.layoutMark)
        .number("unusedWord534", r.unusedWord534)
        .raw("unusedBytes536", r.unusedBytes536)
        .raw("carriedBytes696", r.carriedBytes696)
        .take();
}

RecordFields periodicCostFields(std::string_view bytes)
{
    auto r = PeriodicCostRecord::decode(bytes);
    return FieldList()
        .text("fromDate", r.fromDate)
        .text("toDate", r.toDate)
        .real("amount", r.amount)
        .text("description", r.description)
        .raw("unusedBytes100", r.unusedBytes100)
        .words("extensionWords0to1", r.extensionWords0to1)
        .number("business", r.business)
        .number("perCalendarMonth", r.perCalendarMonth)
        .words("extensionWords4to10", r.extensionWords4to10)
        .take();
}

RecordFields interestFields(std::string_view bytes)
{
    auto r = InterestRecord::decode(bytes);
    return FieldList()
        .date("fromDate", r.fromDate)
        .date("toDate", r.toDate)
        .real("rate", r.rate)
        .real("amount", r.amount)
        .words("extensionWords0to2", r.extensionWords0to2)
        .number("perCalendarMonth", r.perCalendarMonth)
        .words("extensionWords4to10", r.extensionWords4to10)
        .take();
}

RecordFields bookValueFields(std::string_view bytes)
{
    auto r = BookValueRecord::decode(bytes);
    return FieldList()
        .text("description", r.description)
        .date("startDate", r.startDate)
        .real("startValue", r.startValue)
        .date("endDate", r.endDate)
        .real("endValue", r.endValue)
        .words("extensionWords0to2", r.extensionWords0to2)
        .number("perCalendarMonth", r.perCalendarMonth)
        .words("extensionWords4to10", r.extensionWords4to10)
        .take();
}

RecordFields reminderFields(std::string_view bytes)
{
    auto r = ReminderRecord::decode(bytes);
    return FieldList()
        .text("text", r.text)
        .number("triggerKind", r.triggerKind)
        .number("triggerReading", r.triggerReading)
        .date("triggerDate", r.triggerDate)
        .number("unusedLong252", r.unusedLong252)
        .number("active", r.active)
        .text("weekday", r.weekday)
        .number("leadCount", r.leadCount)
        .number("unusedWord270", r.unusedWord270)
        .text("soundFile", r.soundFile)
        .number("playSound", r.playSound)
        .take();
}

RecordFields oldTripFields(std::string_view bytes)
{
    auto r = OldTripRecord::decode(bytes);
    return FieldList()
        .date("date", r.date)
        .number("decimals", r.decimals)
        .text("remark", r.remark)
        .number("beginReading", r.beginReading)
        .number("endReading", r.endReading)
        .number("distance", r.distance)
        .text("from", r.from)
        .text("to", r.to)
        .text("route", r.route)
        .text("address", r.address)
        .number("businessTravel", r.businessTravel)
        .real("fixedAmount", r.fixedAmount)
        .real("ratePerDistance", r.ratePerDistance)
        .number("income", r.income)
        .words("extensionWords0to10", r.extensionWords0to10)
        .number("unusedWord454", r.unusedWord454)
        .raw("lastTextBytes", r.lastTextBytes)
        .take();
}

RecordFields oldReminderFields(std::string_view bytes)
{
    auto r = OldReminderRecord::decode(bytes);
    return FieldList()
        .text("text", r.text)
        .number("kind", r.kind)
        .text("value", r.value)
        .number("active", r.active)
        .take();
}

RecordFields legacyConfigFields(std::string_view bytes)
{
    auto r = LegacyVehicleConfigRecord::decode(bytes);
    return FieldList()
        .number("unusedWord0", r.unusedWord0)
        .text("owner", r.owner)
        .text("licencePlate", r.licencePlate)
        .text("description", r.description)
        .number("unusedWord147", r.unusedWord147)
        .date("closeDate", r.closeDate)
        .number("word0", r.word0)
        .number("mainFuel", r.mainFuel)
        .number("businessUse", r.businessUse)
        .number("usePrecedingEntry", r.usePrecedingEntry)
        .number("distanceUnit", r.distanceUnit)
        .number("defaultPlaceEnabled", r.defaultPlaceEnabled)
        .number("currentMonthInGraph", r.currentMonthInGraph)
        .words("words7to10", r.words7to10)
        .take();
}

// In the order of RecordKind.
const std::array<RecordKindInfo, 12> kKinds = {{
    {RecordKind::Fuel, "FuelRecord", FuelRecord::kLength, listFieldsOf<FuelRecord>,
     kRecordFieldInfos<FuelRecord>},
    {RecordKind::Maintenance, "MaintenanceRecord", MaintenanceRecord::kLength, maintenanceFields},
    {RecordKind::OtherCost, "OtherCostRecord", OtherCostRecord::kLength, otherCostFields},
    {RecordKind::Trip, "TripRecord", TripRecord::kLength, tripFields},
    {RecordKind::PeriodicCost, "PeriodicCostRecord", PeriodicCostRecord::kLength, periodicCostFields},
    {RecordKind::Interest, "InterestRecord", InterestRecord::kLength, interestFields},
    {RecordKind::BookValue, "BookValueRecord", BookValueRecord::kLength, bookValueFields},
    {RecordKind::Reminder, "ReminderRecord", ReminderRecord::kLength, reminderFields},
    {RecordKind::RefuellingDetail, "RefuellingDetailRecord", RefuellingDetailRecord::kLength,
     listFieldsOf<RefuellingDetailRecord>, kRecordFieldInfos<RefuellingDetailRecord>},
    {RecordKind::OldTrip, "OldTripRecord", OldTripRecord::kLength, oldTripFields},
    {RecordKind::OldReminder, "OldReminderRecord", OldReminderRecord::kLength, oldReminderFields},
    {RecordKind::LegacyVehicleConfig, "LegacyVehicleConfigRecord", LegacyVehicleConfigRecord::kLength,
     legacyConfigFields},
}};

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
    return kKinds;
}

const RecordKindInfo& RecordKindInfoFor(RecordKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}

std::optional<RecordKind> RecordKindByTypeName(std::string_view typeName)
{
    for (const RecordKindInfo& info : kKinds)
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
        if (EndsWithIgnoreCase(fileName, ".ini") && fileLength == LegacyVehicleConfigRecord::kLength)
            return RecordKind::LegacyVehicleConfig;
    }
    return std::nullopt;
}

}  // namespace odavo
