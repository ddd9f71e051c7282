/*
 * Links the maintenance record to the shared codec, with its field layout checked against the
 * 392-byte length when compiling.
 */
#include "store/maintenance_record.h"

namespace odavo {

static_assert(FieldsCoverLayout(kRecordFieldInfos<MaintenanceRecord>, MaintenanceRecord::kLength));

MaintenanceRecord MaintenanceRecord::decode(std::string_view bytes)
{
    return DecodeRecord<MaintenanceRecord>(bytes);
}

std::string MaintenanceRecord::encode() const
{
    return EncodeRecord(*this);
}

}  // namespace odavo
