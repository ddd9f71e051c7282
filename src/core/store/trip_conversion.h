#pragma once

#include "store/old_records.h"
#include "store/trip_record.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace odavo {

// The trip log of older revisions in 536-byte records becomes the 856-byte
// layout. Each vehicle keeps an unchanged copy of its trip files in kmr.422
// with the progress file convert.ini; its `Version` then records the
// passage, so the conversion runs once.

// One record: 536 bytes in, 856 bytes out. Texts are carried byte for byte;
// `to` and `route` move to their new places; extension words 0..9 are
// copied, the layout mark becomes 422; the new unused texts are blank and
// the last text of the old layout lands, blank-padded, at offset 696.
std::string ConvertTripRecordBytes(std::string_view oldRecord);
TripRecord ConvertTripRecord(const OldTripRecord& oldRecord);

// True when a trip file of this content is already in the 856-byte layout
// from an earlier conversion (its first record carries the layout mark 422),
// even though its length is also a whole number of 536-byte records.
bool IsConvertedTripFile(std::string_view fileBytes);

// Number of 536-byte records a file length stands for, rounded half to even
// (what convert.ini lists).
std::uintmax_t OldTripRecordCount(std::uintmax_t fileLength);

// True for a trip file name: longer than 4 characters, ending in "KMR" in
// any letter case.
bool IsTripFileName(std::string_view name);

// Asks whether to convert only the active vehicle or all vehicles, then does
// it. True: go on opening the active vehicle; false: do not open it.
bool ConvertTripLog();

// Converts the trip log of dataFolder/name when its `Version` is below 422.
// `quiet` leaves out the success message of this vehicle. True on success or
// when nothing had to be done.
bool ConvertVehicleTripLog(const std::filesystem::path& dataFolder, const std::string& name, bool quiet);

// The messages (exact texts).
std::string TripLogConversionQuestion();
std::string AllVehiclesConvertedMessage();
std::string TripBackupFolderExistsMessage(const std::filesystem::path& backupFolder);
std::string VehicleTripLogConvertedMessage();
std::string VehicleTripLogFailedMessage(const std::string& name);

}  // namespace odavo
