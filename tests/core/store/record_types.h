#pragma once

#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/old_records.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/reminder_record.h"
#include "store/trip_record.h"

#include <gtest/gtest.h>

namespace odavo {

// Every record layout, for the typed tests that hold for each of them.
using AllRecordTypes =
    ::testing::Types<FuelRecord, RefuellingDetailRecord, MaintenanceRecord, OtherCostRecord, TripRecord,
                     PeriodicCostRecord, InterestRecord, BookValueRecord, ReminderRecord, OldTripRecord,
                     OldReminderRecord, LegacyVehicleConfigRecord>;

}  // namespace odavo
