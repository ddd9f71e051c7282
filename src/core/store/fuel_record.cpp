/*
 * Links the refuelling record and its 42-byte companion detail record to the shared record codec.
 * Each decode and encode only forwards to DecodeRecord or EncodeRecord, which follow the field
 * layouts in the header.
 */
#include "store/fuel_record.h"

namespace odavo {

// The build stops here if FieldsCoverLayout rejects a field table for its record length.
static_assert(FieldsCoverLayout(kRecordFieldInfos<FuelRecord>, FuelRecord::kLength));
static_assert(FieldsCoverLayout(kRecordFieldInfos<RefuellingDetailRecord>, RefuellingDetailRecord::kLength));

FuelRecord FuelRecord::decode(std::string_view bytes)
{
    return DecodeRecord<FuelRecord>(bytes);
}

std::string FuelRecord::encode() const
{
    return EncodeRecord(*this);
}

RefuellingDetailRecord RefuellingDetailRecord::decode(std::string_view bytes)
{
    return DecodeRecord<RefuellingDetailRecord>(bytes);
}

std::string RefuellingDetailRecord::encode() const
{
    return EncodeRecord(*this);
}

}  // namespace odavo
