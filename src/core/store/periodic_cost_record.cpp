#include "store/periodic_cost_record.h"

#include "store/record_codec.h"

namespace odavo {

PeriodicCostRecord PeriodicCostRecord::decode(std::string_view bytes)
{
    PeriodicCostRecord r;
    r.fromDate = ReadText(bytes, 0, 8);
    r.toDate = ReadText(bytes, 8, 8);
    r.amount = ReadFloat32(bytes, 16);
    r.description = ReadText(bytes, 20, 80);
    r.unusedBytes100 = ReadRawBytes(bytes, 100, 120);
    r.extensionWords0to1 = ReadInt16Words<2>(bytes, 220);
    r.business = ReadInt16(bytes, 224);
    r.perCalendarMonth = ReadInt16(bytes, 226);
    r.extensionWords4to10 = ReadInt16Words<7>(bytes, 228);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string PeriodicCostRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteTextKeepingStored(out, 0, 8, fromDate, storedBytes);
    WriteTextKeepingStored(out, 8, 8, toDate, storedBytes);
    WriteFloat32(out, 16, amount);
    WriteTextKeepingStored(out, 20, 80, description, storedBytes);
    WriteRawBytes(out, 100, 120, unusedBytes100);
    WriteInt16Words(out, 220, extensionWords0to1);
    WriteInt16(out, 224, business);
    WriteInt16(out, 226, perCalendarMonth);
    WriteInt16Words(out, 228, extensionWords4to10);
    return out;
}

}  // namespace odavo
