/*
 * Links the three older layouts (the trip log, the reminders and the 177-byte vehicle
 * configuration) to the shared codec, so they can be decoded for conversion. Each layout is
 * checked against its record length when compiling, and each decode and encode only forwards to
 * DecodeRecord or EncodeRecord.
 */
#include "store/old_records.h"

namespace odavo {

static_assert(FieldsCoverLayout(kRecordFieldInfos<OldTripRecord>, OldTripRecord::kLength));
static_assert(FieldsCoverLayout(kRecordFieldInfos<OldReminderRecord>, OldReminderRecord::kLength));
// A configuration file counts as this layout only when its size is exactly 177 bytes.
static_assert(FieldsCoverLayout(kRecordFieldInfos<LegacyVehicleConfigRecord>, LegacyVehicleConfigRecord::kLength));

OldTripRecord OldTripRecord::decode(std::string_view bytes)
{
    return DecodeRecord<OldTripRecord>(bytes);
}

std::string OldTripRecord::encode() const
{
    return EncodeRecord(*this);
}

OldReminderRecord OldReminderRecord::decode(std::string_view bytes)
{
    return DecodeRecord<OldReminderRecord>(bytes);
}

std::string OldReminderRecord::encode() const
{
    return EncodeRecord(*this);
}

LegacyVehicleConfigRecord LegacyVehicleConfigRecord::decode(std::string_view bytes)
{
    return DecodeRecord<LegacyVehicleConfigRecord>(bytes);
}

std::string LegacyVehicleConfigRecord::encode() const
{
    return EncodeRecord(*this);
}

}  // namespace odavo
