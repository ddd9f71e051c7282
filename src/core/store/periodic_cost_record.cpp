/*
 * Converts periodic-cost records to and from their stored bytes using the shared record codec.
 */
#include "store/periodic_cost_record.h"

namespace odavo {

// The field list is checked against kLength at compile time.
static_assert(FieldsCoverLayout(kRecordFieldInfos<PeriodicCostRecord>, PeriodicCostRecord::kLength));

PeriodicCostRecord PeriodicCostRecord::decode(std::string_view bytes)
{
    return DecodeRecord<PeriodicCostRecord>(bytes);
}

std::string PeriodicCostRecord::encode() const
{
    return EncodeRecord(*this);
}

}  // namespace odavo
