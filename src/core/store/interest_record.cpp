/*
 * Links the interest record to the shared codec, with its field layout checked against the 42-byte
 * length when compiling.
 */
#include "store/interest_record.h"

namespace odavo {

static_assert(FieldsCoverLayout(kRecordFieldInfos<InterestRecord>, InterestRecord::kLength));

InterestRecord InterestRecord::decode(std::string_view bytes)
{
    return DecodeRecord<InterestRecord>(bytes);
}

std::string InterestRecord::encode() const
{
    return EncodeRecord(*this);
}

}  // namespace odavo
