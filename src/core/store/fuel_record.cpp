#include "store/fuel_record.h"

#include "store/record_codec.h"

namespace odavo {

FuelRecord FuelRecord::decode(std::string_view bytes)
{
    FuelRecord r;
    r.day = ReadInt16(bytes, 0);
    r.litres = ReadFloat32(bytes, 2);
    r.amount = ReadFloat32(bytes, 6);
    r.odometer = ReadFloat32(bytes, 10);
    r.place = ReadText(bytes, 14, 80);
    r.fullTank = ReadInt16(bytes, 94);
    r.remark = ReadText(bytes, 96, 120);
    r.fuelKind = ReadInt16(bytes, 216);
    r.petrolDistance = ReadInt16(bytes, 218);
    r.companionFileMark = ReadInt16(bytes, 220);
    r.extensionWords3to10 = ReadInt16Words<8>(bytes, 222);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string FuelRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteInt16(out, 0, day);
    WriteFloat32(out, 2, litres);
    WriteFloat32(out, 6, amount);
    WriteFloat32(out, 10, odometer);
    WriteTextKeepingStored(out, 14, 80, place, storedBytes);
    WriteInt16(out, 94, fullTank);
    WriteTextKeepingStored(out, 96, 120, remark, storedBytes);
    WriteInt16(out, 216, fuelKind);
    WriteInt16(out, 218, petrolDistance);
    WriteInt16(out, 220, companionFileMark);
    WriteInt16Words(out, 222, extensionWords3to10);
    return out;
}

RefuellingDetailRecord RefuellingDetailRecord::decode(std::string_view bytes)
{
    RefuellingDetailRecord r;
    r.value = ReadInt16(bytes, 0);
    r.text = ReadText(bytes, 2, 40);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string RefuellingDetailRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteInt16(out, 0, value);
    WriteTextKeepingStored(out, 2, 40, text, storedBytes);
    return out;
}

}  // namespace odavo
