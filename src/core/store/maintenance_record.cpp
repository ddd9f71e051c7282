#include "store/maintenance_record.h"

#include "store/record_codec.h"

namespace odavo {

MaintenanceRecord MaintenanceRecord::decode(std::string_view bytes)
{
    MaintenanceRecord r;
    r.day = ReadInt16(bytes, 0);
    r.odometer = ReadFloat32(bytes, 2);
    r.amount = ReadFloat32(bytes, 6);
    r.description = ReadText(bytes, 10, 240);
    r.unusedBytes250 = ReadRawBytes(bytes, 250, 120);
    r.extensionWords0to1 = ReadInt16Words<2>(bytes, 370);
    r.business = ReadInt16(bytes, 374);
    r.extensionWords3to10 = ReadInt16Words<8>(bytes, 376);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string MaintenanceRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteInt16(out, 0, day);
    WriteFloat32(out, 2, odometer);
    WriteFloat32(out, 6, amount);
    WriteTextKeepingStored(out, 10, 240, description, storedBytes);
    WriteRawBytes(out, 250, 120, unusedBytes250);
    WriteInt16Words(out, 370, extensionWords0to1);
    WriteInt16(out, 374, business);
    WriteInt16Words(out, 376, extensionWords3to10);
    return out;
}

}  // namespace odavo
