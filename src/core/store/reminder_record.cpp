#include "store/reminder_record.h"

#include "store/record_codec.h"

namespace odavo {

ReminderRecord ReminderRecord::decode(std::string_view bytes)
{
    ReminderRecord r;
    r.text = ReadText(bytes, 0, 240);
    r.triggerKind = ReadInt16(bytes, 240);
    r.triggerReading = ReadInt32(bytes, 242);
    r.triggerDate = ReadDateRecord(bytes, 246);
    r.unusedLong252 = ReadInt32(bytes, 252);
    r.active = ReadInt16(bytes, 256);
    r.weekday = ReadText(bytes, 258, 10);
    r.leadCount = ReadInt16(bytes, 268);
    r.unusedWord270 = ReadInt16(bytes, 270);
    r.soundFile = ReadText(bytes, 272, 120);
    r.playSound = ReadInt16(bytes, 392);
    r.storedBytes = std::string(bytes);
    return r;
}

std::string ReminderRecord::encode() const
{
    std::string out(kLength, '\0');
    WriteTextKeepingStored(out, 0, 240, text, storedBytes);
    WriteInt16(out, 240, triggerKind);
    WriteInt32(out, 242, triggerReading);
    WriteDateRecord(out, 246, triggerDate);
    WriteInt32(out, 252, unusedLong252);
    WriteInt16(out, 256, active);
    WriteTextKeepingStored(out, 258, 10, weekday, storedBytes);
    WriteInt16(out, 268, leadCount);
    WriteInt16(out, 270, unusedWord270);
    WriteTextKeepingStored(out, 272, 120, soundFile, storedBytes);
    WriteInt16(out, 392, playSound);
    return out;
}

}  // namespace odavo
