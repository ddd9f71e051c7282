#include "store/book_value_record.h"

#include "store/record_codec.h"

namespace odavo {

BookValueRecord BookValueRecord::decode(std::string_view bytes)
{
    BookValueRecord r;
    r.description = ReadText(bytes, 0, 80);
    r.startDate = ReadDateRecord(bytes, 80);
    r.startValue = ReadFloat32(bytes, 86);
    r.endDate = ReadDateRecord(bytes, 90);
    r.endValue = ReadFloat32(bytes, 96);
    r.extensionWords0to2 = ReadInt16Words<3>(bytes, 100);
    r.perCalendarMonth = ReadInt16(bytes, 106);
    r.extensionWords4to10 = ReadInt16Words<7>(bytes, 108);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string BookValueRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteTextKeepingStored(out, 0, 80, description, storedBytes);
    WriteDateRecord(out, 80, startDate);
    WriteFloat32(out, 86, startValue);
    WriteDateRecord(out, 90, endDate);
    WriteFloat32(out, 96, endValue);
    WriteInt16Words(out, 100, extensionWords0to2);
    WriteInt16(out, 106, perCalendarMonth);
    WriteInt16Words(out, 108, extensionWords4to10);
    return out;
}

}  // namespace odavo
