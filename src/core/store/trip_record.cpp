/*
 * Reads and writes the day, decimals and three readings of a stored trip record directly at their
 * layout offsets, leaving all other bytes untouched.
 */
#include "store/trip_record.h"

namespace odavo {

TripReadings TripReadings::read(std::string_view record)
{
    return TripReadings{ReadField<&TripRecord::date>(record).day, ReadField<&TripRecord::decimals>(record),
                        ReadField<&TripRecord::beginReading>(record), ReadField<&TripRecord::endReading>(record),
                        ReadField<&TripRecord::distance>(record)};
}

void TripReadings::writeInto(std::string& bytes, std::size_t offset) const
{
    // The day is read but never written back, so the date bytes keep their stored value.
    WriteField<&TripRecord::decimals>(bytes, offset, decimals);
    WriteField<&TripRecord::beginReading>(bytes, offset, beginReading);
    WriteField<&TripRecord::endReading>(bytes, offset, endReading);
    WriteField<&TripRecord::distance>(bytes, offset, distance);
}

}  // namespace odavo
