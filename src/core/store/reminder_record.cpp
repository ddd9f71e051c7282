/*
 * Decodes and encodes reminder records through the shared codec; compilation fails unless
 * FieldsCoverLayout accepts its field table and length.
 */
#include "store/reminder_record.h"

namespace odavo {

static_assert(FieldsCoverLayout(kRecordFieldInfos<ReminderRecord>, ReminderRecord::kLength));

ReminderRecord ReminderRecord::decode(std::string_view bytes)
{
    return DecodeRecord<ReminderRecord>(bytes);
}

std::string ReminderRecord::encode() const
{
    return EncodeRecord(*this);
}

}  // namespace odavo
