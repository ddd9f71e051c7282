#include "store/trip_record.h"

#include "store/record_codec.h"

namespace odavo {

TripRecord TripRecord::decode(std::string_view bytes)
{
    TripRecord r;
    r.date = ReadDateRecord(bytes, 0);
    r.decimals = ReadInt16(bytes, 6);
    r.remark = ReadText(bytes, 8, 80);
    r.beginReading = ReadInt32(bytes, 88);
    r.endReading = ReadInt32(bytes, 92);
    r.distance = ReadInt32(bytes, 96);
    r.from = ReadText(bytes, 100, 80);
    r.unusedBytes180 = ReadRawBytes(bytes, 180, 80);
    r.to = ReadText(bytes, 260, 80);
    r.address = ReadText(bytes, 340, 80);
    r.route = ReadText(bytes, 420, 80);
    r.businessTravel = ReadInt16(bytes, 500);
    r.fixedAmount = ReadFloat32(bytes, 502);
    r.ratePerDistance = ReadFloat32(bytes, 506);
    r.income = ReadInt16(bytes, 510);
    r.extensionWords0to1 = ReadInt16Words<2>(bytes, 512);
    r.tripKind = ReadInt16(bytes, 516);
    r.extensionWords3to9 = ReadInt16Words<7>(bytes, 518);
    r.layoutMark = ReadInt16(bytes, 532);
    r.unusedWord534 = ReadInt16(bytes, 534);
    r.unusedBytes536 = ReadRawBytes(bytes, 536, 160);
    r.carriedBytes696 = ReadRawBytes(bytes, 696, 160);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string TripRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteDateRecord(out, 0, date);
    WriteInt16(out, 6, decimals);
    WriteTextKeepingStored(out, 8, 80, remark, storedBytes);
    WriteInt32(out, 88, beginReading);
    WriteInt32(out, 92, endReading);
    WriteInt32(out, 96, distance);
    WriteTextKeepingStored(out, 100, 80, from, storedBytes);
    WriteRawBytes(out, 180, 80, unusedBytes180);
    WriteTextKeepingStored(out, 260, 80, to, storedBytes);
    WriteTextKeepingStored(out, 340, 80, address, storedBytes);
    WriteTextKeepingStored(out, 420, 80, route, storedBytes);
    WriteInt16(out, 500, businessTravel);
    WriteFloat32(out, 502, fixedAmount);
    WriteFloat32(out, 506, ratePerDistance);
    WriteInt16(out, 510, income);
    WriteInt16Words(out, 512, extensionWords0to1);
    WriteInt16(out, 516, tripKind);
    WriteInt16Words(out, 518, extensionWords3to9);
    WriteInt16(out, 532, layoutMark);
    WriteInt16(out, 534, unusedWord534);
    WriteRawBytes(out, 536, 160, unusedBytes536);
    WriteRawBytes(out, 696, 160, carriedBytes696);
    return out;
}

TripReadings TripReadings::read(std::string_view record)
{
    return TripReadings{ReadInt16(record, 0), ReadInt16(record, 6), ReadInt32(record, 88), ReadInt32(record, 92),
                        ReadInt32(record, 96)};
}

void TripReadings::writeInto(std::string& bytes, std::size_t offset) const
{
    WriteInt16(bytes, offset + 6, decimals);
    WriteInt32(bytes, offset + 88, beginReading);
    WriteInt32(bytes, offset + 92, endReading);
    WriteInt32(bytes, offset + 96, distance);
}

}  // namespace odavo
