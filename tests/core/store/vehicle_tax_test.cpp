// The vehicle's tax data in the [tax] section of its configuration.
#include "foundation/ini_file.h"
#include "store/vehicle_tax.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

// Amounts are written with two decimals and dates as dd/mm/yy, and the record must read back equal
// after a reparse of the bytes. The [general] and [settings] sections stay as they were. Writing a
// default record makes every field read as not given again.
TEST(VehicleTax, RoundTripKeepsOtherSectionsAndReadsBackTheSame)
{
    IniFile ini = IniFile::FromBytes("[general]\r\nOwner=Jan\r\n[settings]\r\nBusiness=yes\r\n");
    VehicleTaxData data;
    data.catalogueValue = 45000.5;
    data.additionRate = 22;
    data.reducedRate = 16;
    data.reducedRateCap = 30000.0;
    data.firstAdmission = DateRecord{15, 3, 2023};
    data.availableFrom = DateRecord{1, 7, 2025};
    data.ownContribution = 600.0;
    PutVehicleTaxData(ini, data);

    const IniFile back = IniFile::FromBytes(ini.toBytes());
    EXPECT_EQ(ReadVehicleTaxData(back), data);
    EXPECT_EQ(back.value("tax", "CatalogueValue"), "45000.50");
    EXPECT_EQ(back.value("tax", "FirstAdmission"), "15/03/23");
    EXPECT_EQ(back.value("general", "Owner"), "Jan");
    EXPECT_EQ(back.value("settings", "Business"), "yes");

    // Emptied fields read as not given again.
    PutVehicleTaxData(ini, VehicleTaxData{});
    EXPECT_EQ(ReadVehicleTaxData(IniFile::FromBytes(ini.toBytes())), VehicleTaxData{});
}

TEST(VehicleTax, DamagedValuesReadAsNotGiven)
{
    // Each value is damaged in a different way: trailing letters, a rate of 99, a negative rate,
    // an exponent past double range, 31 February, plain text and an amount with many digits. Every
    // field falls back to the default record.
    const IniFile ini = IniFile::FromBytes(
        "[tax]\r\nCatalogueValue=12abc\r\nAdditionRate=99\r\nReducedRate=-4\r\nReducedRateCap=1e400\r\n"
        "FirstAdmission=31/02/23\r\nAvailableFrom=morgen\r\nOwnContribution=99999999999\r\n");
    EXPECT_EQ(ReadVehicleTaxData(ini), VehicleTaxData{});
}

// Admission in March 2023 makes April 2023 the first month, and sixty months end in March 2028, so
// the rate is fixed until 31 March. For February 2019 the end is 29 February 2024, so the 28th
// compares as earlier. The two-digit year 20 is read as 2020.
TEST(VehicleTax, RateFixedForSixtyMonthsFromTheMonthAfterAdmission)
{
    EXPECT_EQ(CompareDates(AdditionRateFixedUntil(DateRecord{15, 3, 2023}), DateRecord{31, 3, 2028}), 0);
    EXPECT_EQ(CompareDates(AdditionRateFixedUntil(DateRecord{1, 2, 2019}), DateRecord{28, 2, 2024}), 1);
    EXPECT_EQ(CompareDates(AdditionRateFixedUntil(DateRecord{1, 2, 2019}), DateRecord{29, 2, 2024}), 0);
    EXPECT_EQ(CompareDates(AdditionRateFixedUntil(DateRecord{31, 12, 20}), DateRecord{31, 12, 2025}), 0);
}

}  // namespace
}  // namespace odavo
