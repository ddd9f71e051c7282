/*
 * Converts other-cost records to and from their stored bytes using the shared record codec.
 */
#include "store/other_cost_record.h"

namespace odavo {

// The field list is checked against kLength at compile time.
static_assert(FieldsCoverLayout(kRecordFieldInfos<OtherCostRecord>, OtherCostRecord::kLength));

OtherCostRecord OtherCostRecord::decode(std::string_view bytes)
{
    return DecodeRecord<OtherCostRecord>(bytes);
}

std::string OtherCostRecord::encode() const
{
    return EncodeRecord(*this);
}

}  // namespace odavo
