#include "store/interest_record.h"

#include "store/record_codec.h"

namespace odavo {

InterestRecord InterestRecord::decode(std::string_view bytes)
{
    InterestRecord r;
    r.fromDate = ReadDateRecord(bytes, 0);
    r.toDate = ReadDateRecord(bytes, 6);
    r.rate = ReadFloat32(bytes, 12);
    r.amount = ReadFloat32(bytes, 16);
    r.extensionWords0to2 = ReadInt16Words<3>(bytes, 20);
    r.perCalendarMonth = ReadInt16(bytes, 26);
    r.extensionWords4to10 = ReadInt16Words<7>(bytes, 28);
    return r;
}

std::string InterestRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteDateRecord(out, 0, fromDate);
    WriteDateRecord(out, 6, toDate);
    WriteFloat32(out, 12, rate);
    WriteFloat32(out, 16, amount);
    WriteInt16Words(out, 20, extensionWords0to2);
    WriteInt16(out, 26, perCalendarMonth);
    WriteInt16Words(out, 28, extensionWords4to10);
    return out;
}

}  // namespace odavo
