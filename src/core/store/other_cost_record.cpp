#include "store/other_cost_record.h"

#include "store/record_codec.h"

namespace odavo {

OtherCostRecord OtherCostRecord::decode(std::string_view bytes)
{
    OtherCostRecord r;
    r.day = ReadInt16(bytes, 0);
    r.amount = ReadFloat32(bytes, 2);
    r.description = ReadText(bytes, 6, 320);
    r.unusedBytes326 = ReadRawBytes(bytes, 326, 120);
    r.extensionWords0to1 = ReadInt16Words<2>(bytes, 446);
    r.business = ReadInt16(bytes, 450);
    r.extensionWords3to10 = ReadInt16Words<8>(bytes, 452);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string OtherCostRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteInt16(out, 0, day);
    WriteFloat32(out, 2, amount);
    WriteTextKeepingStored(out, 6, 320, description, storedBytes);
    WriteRawBytes(out, 326, 120, unusedBytes326);
    WriteInt16Words(out, 446, extensionWords0to1);
    WriteInt16(out, 450, business);
    WriteInt16Words(out, 452, extensionWords3to10);
    return out;
}

}  // namespace odavo
