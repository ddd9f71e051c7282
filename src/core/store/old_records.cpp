#include "store/old_records.h"

#include "store/record_codec.h"

namespace odavo {

OldTripRecord OldTripRecord::decode(std::string_view bytes)
{
    OldTripRecord r;
    r.date = ReadDateRecord(bytes, 0);
    r.decimals = ReadInt16(bytes, 6);
    r.remark = ReadText(bytes, 8, 80);
    r.beginReading = ReadInt32(bytes, 88);
    r.endReading = ReadInt32(bytes, 92);
    r.distance = ReadInt32(bytes, 96);
    r.from = ReadText(bytes, 100, 80);
    r.to = ReadText(bytes, 180, 80);
    r.route = ReadText(bytes, 260, 80);
    r.address = ReadText(bytes, 340, 80);
    r.businessTravel = ReadInt16(bytes, 420);
    r.fixedAmount = ReadFloat32(bytes, 422);
    r.ratePerDistance = ReadFloat32(bytes, 426);
    r.income = ReadInt16(bytes, 430);
    r.extensionWords0to10 = ReadInt16Words<11>(bytes, 432);
    r.unusedWord454 = ReadInt16(bytes, 454);
    r.lastTextBytes = ReadRawBytes(bytes, 456, 80);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string OldTripRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteDateRecord(out, 0, date);
    WriteInt16(out, 6, decimals);
    WriteTextKeepingStored(out, 8, 80, remark, storedBytes);
    WriteInt32(out, 88, beginReading);
    WriteInt32(out, 92, endReading);
    WriteInt32(out, 96, distance);
    WriteTextKeepingStored(out, 100, 80, from, storedBytes);
    WriteTextKeepingStored(out, 180, 80, to, storedBytes);
    WriteTextKeepingStored(out, 260, 80, route, storedBytes);
    WriteTextKeepingStored(out, 340, 80, address, storedBytes);
    WriteInt16(out, 420, businessTravel);
    WriteFloat32(out, 422, fixedAmount);
    WriteFloat32(out, 426, ratePerDistance);
    WriteInt16(out, 430, income);
    WriteInt16Words(out, 432, extensionWords0to10);
    WriteInt16(out, 454, unusedWord454);
    WriteRawBytes(out, 456, 80, lastTextBytes);
    return out;
}

OldReminderRecord OldReminderRecord::decode(std::string_view bytes)
{
    OldReminderRecord r;
    r.text = ReadText(bytes, 0, 80);
    r.kind = ReadInt16(bytes, 80);
    r.value = ReadText(bytes, 82, 10);
    r.active = ReadInt16(bytes, 92);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string OldReminderRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteTextKeepingStored(out, 0, 80, text, storedBytes);
    WriteInt16(out, 80, kind);
    WriteTextKeepingStored(out, 82, 10, value, storedBytes);
    WriteInt16(out, 92, active);
    return out;
}

LegacyVehicleConfigRecord LegacyVehicleConfigRecord::decode(std::string_view bytes)
{
    LegacyVehicleConfigRecord r;
    r.unusedWord0 = ReadInt16(bytes, 0);
    r.owner = ReadText(bytes, 2, 50);
    r.licencePlate = ReadText(bytes, 52, 15);
    r.description = ReadText(bytes, 67, 80);
    r.unusedWord147 = ReadInt16(bytes, 147);
    r.closeDate = ReadDateRecord(bytes, 149);
    r.word0 = ReadInt16(bytes, 155);
    r.mainFuel = ReadInt16(bytes, 157);
    r.businessUse = ReadInt16(bytes, 159);
    r.usePrecedingEntry = ReadInt16(bytes, 161);
    r.distanceUnit = ReadInt16(bytes, 163);
    r.defaultPlaceEnabled = ReadInt16(bytes, 165);
    r.currentMonthInGraph = ReadInt16(bytes, 167);
    r.words7to10 = ReadInt16Words<4>(bytes, 169);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string LegacyVehicleConfigRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteInt16(out, 0, unusedWord0);
    WriteTextKeepingStored(out, 2, 50, owner, storedBytes);
    WriteTextKeepingStored(out, 52, 15, licencePlate, storedBytes);
    WriteTextKeepingStored(out, 67, 80, description, storedBytes);
    WriteInt16(out, 147, unusedWord147);
    WriteDateRecord(out, 149, closeDate);
    WriteInt16(out, 155, word0);
    WriteInt16(out, 157, mainFuel);
    WriteInt16(out, 159, businessUse);
    WriteInt16(out, 161, usePrecedingEntry);
    WriteInt16(out, 163, distanceUnit);
    WriteInt16(out, 165, defaultPlaceEnabled);
    WriteInt16(out, 167, currentMonthInGraph);
    WriteInt16Words(out, 169, words7to10);
    return out;
}

}  // namespace odavo
