#include "trips/trip_costs.h"

#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/units.h"
#include "store/vehicle_settings.h"

namespace odavo {
namespace {

bool trimmedIs(const std::string& key, std::string_view value)
{
    return TrimmedView(GetRegistryReportSetting(key)) == value;
}

float rememberedRate()
{
    return ReadNumber(GetRegistryReportSetting("CostsPerKm"));
}

std::int16_t incomeFlag(bool income)
{
    return income ? std::int16_t{-1} : std::int16_t{0};
}

}  // namespace

TripMoney NewTripMoney()
{
    TripMoney money;
    const float rate = rememberedRate();
    if (GetRegistryReportSetting("AutoCPK") == "yes" && rate > 0.0f) {
        money.ratePerDistance = rate;
        money.income = incomeFlag(trimmedIs("KmSpecInkomsten", "yes"));
    }
    return money;
}

TripCostFields FillTripCostFields(const TripMoney& money)
{
    TripCostFields fields;
    fields.autoRate = GetRegistryReportSetting("AutoCPK") == "yes";
    const std::string remembered = FormatFixed(rememberedRate(), 2);
    if (money.fixedAmount != 0.0f || money.ratePerDistance != 0.0f) {
        fields.income = money.income != 0;
        if (money.ratePerDistance > 0.0f) {
            fields.rateSelected = true;
            fields.rateText = FormatFixed(money.ratePerDistance, 2);
        } else {
            fields.rateSelected = false;
            fields.fixedText = FormatFixed(money.fixedAmount, 2);
            fields.rateText = remembered;
        }
        return fields;
    }
    fields.income = trimmedIs("KmSpecInkomsten", "yes");
    fields.rateText = remembered;
    fields.rateSelected = !trimmedIs("CostsType", "TC");
    return fields;
}

TripMoney ConfirmTripCostFields(const TripCostFields& fields)
{
    TripMoney money;
    money.income = incomeFlag(fields.income);
    if (fields.rateSelected) {
        const float rate = ReadNumber(NormalizeDecimalComma(fields.rateText));
        money.fixedAmount = -1.0f;
        money.ratePerDistance = rate;
        SaveRegistryReportSetting("CostsPerKm", FormatFixed(rate, 2));
        SaveRegistryReportSetting("CostsType", "CPK");
        SaveRegistryReportSetting("AutoCPK", fields.autoRate ? "yes" : "no");
    } else {
        money.fixedAmount = ReadNumber(NormalizeDecimalComma(fields.fixedText));
        money.ratePerDistance = -1.0f;
        SaveRegistryReportSetting("CostsType", "TC");
    }
    SaveRegistryReportSetting("KmSpecInkomsten", fields.income ? "yes" : "no");
    return money;
}

std::string RateOptionCaption(bool usesMiles)
{
    return usesMiles ? "Kosten per mijl:" : "&Kosten per kilometer:";
}

std::string RateLabelCaption(bool usesMiles)
{
    return CurrencyCode() + "/" + (usesMiles ? "M:" : "km:");
}

}  // namespace odavo
