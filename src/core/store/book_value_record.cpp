/*
 * Turns a BookValueRecord into its stored bytes and back through the shared record codec; a
 * compile-time check first tests its field table against kLength.
 */
#include "store/book_value_record.h"

namespace odavo {

static_assert(FieldsCoverLayout(kRecordFieldInfos<BookValueRecord>, BookValueRecord::kLength));

BookValueRecord BookValueRecord::decode(std::string_view bytes)
{
    return DecodeRecord<BookValueRecord>(bytes);
}

std::string BookValueRecord::encode() const
{
    return EncodeRecord(*this);
}

}  // namespace odavo
