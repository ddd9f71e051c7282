/*
 * Connects the money of a trip with the per-vehicle remembered cost choice. NewTripMoney and
 * FillTripCostFields read CostsPerKm, CostsType, AutoCPK and KmSpecInkomsten through
 * GetRegistryReportSetting to prefill a new trip or the cost window. ConfirmTripCostFields checks
 * only the chosen field with typedMoney, builds the TripMoney and saves the choice back. In the
 * money it builds, -1 in the unused one of fixedAmount and ratePerDistance marks the other as
 * chosen.
 */
#include "trips/trip_costs.h"

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/units.h"
#include "store/vehicle_settings.h"

#include <cmath>
#include <limits>

namespace odavo {
namespace {

bool trimmedIs(const std::string& key, std::string_view value)
{
    // The stored value is trimmed, so " yes" matches. The AutoCPK checks elsewhere compare
    // untrimmed.
    return TrimmedView(GetRegistryReportSetting(key)) == value;
}

float rememberedRate()
{
    return ReadNumber(GetRegistryReportSetting("CostsPerKm"));
}

std::int16_t incomeFlag(bool income)
{
    // Income is kept as -1 for yes and 0 for no.
    return income ? std::int16_t{-1} : std::int16_t{0};
}

// A typed rate or amount: empty is 0; otherwise an optional sign and digits
// with at most one decimal comma or point. Anything else (letters, a second
// separator, a number no float holds) is not money.
std::optional<float> typedMoney(std::string_view typed)
{
    // The comma becomes a point first, so "12,50" is checked and read as 12.50.
    const std::string text = NormalizeDecimalComma(typed);
    std::string_view digits = TrimmedView(text);
    if (digits.empty())
        return 0.0f;
    // The sign is stripped only for the digit check; the parse below reads the full text with its
    // sign, so "-0,19" gives -0.19.
    if (digits.front() == '-' || digits.front() == '+')
        digits.remove_prefix(1);
    // A lone sign or a lone point is not money.
    if (digits.empty() || digits == "." || !IsDecimalText(digits))
        return std::nullopt;
    const std::optional<double> value = ReadNumberAsDouble(TrimmedView(text));
    // Values beyond float's range are refused before the cast.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace

TripMoney NewTripMoney()
{
    TripMoney money;
    const float rate = rememberedRate();
    // A remembered rate of 0 or less is not applied even when AutoCPK is "yes".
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
    // The trip already has money when either value is non-zero. A positive rate selects the rate
    // option; otherwise the fixed amount is shown and the rate field gets the remembered rate. For
    // example, fixed 12.5 with rate -1 shows "12.50" under the fixed option.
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
    // Without money on the trip, only a remembered "TC" selects the fixed amount.
    fields.rateSelected = !trimmedIs("CostsType", "TC");
    return fields;
}

std::optional<TripMoney> ConfirmTripCostFields(const TripCostFields& fields)
{
    // Only the field of the chosen option is checked; the other may hold anything.
    const std::optional<float> value = typedMoney(fields.rateSelected ? fields.rateText : fields.fixedText);
    if (!value) {
        ShowMessage(fields.rateSelected ? InvalidTripRateMessage() : InvalidTripAmountMessage(), kButtonsOk,
                    kIconInformation);
        return std::nullopt;
    }
    TripMoney money;
    money.income = incomeFlag(fields.income);
    if (fields.rateSelected) {
        // -1 marks the fixed amount as unused, so the rate, even 0, is what the trip carries.
        money.fixedAmount = -1.0f;
        money.ratePerDistance = *value;
        SaveRegistryReportSetting("CostsPerKm", FormatFixed(*value, 2));
        SaveRegistryReportSetting("CostsType", "CPK");
        // AutoCPK is saved only with the rate option; choosing a fixed amount keeps the earlier
        // AutoCPK.
        SaveRegistryReportSetting("AutoCPK", fields.autoRate ? "yes" : "no");
    } else {
        money.fixedAmount = *value;
        money.ratePerDistance = -1.0f;
        SaveRegistryReportSetting("CostsType", "TC");
    }
    // The income choice is remembered with either option.
    SaveRegistryReportSetting("KmSpecInkomsten", fields.income ? "yes" : "no");
    return money;
}

std::string InvalidTripRateMessage()
{
    return "Het ingevoerde bedrag per afstandseenheid is geen geldig getal.\r\n\r\nOplossing:\r\n-Voer alleen "
           "cijfers in, met een komma voor de centen (bijvoorbeeld 0,19).";
}

std::string InvalidTripAmountMessage()
{
    return "Het ingevoerde bedrag is geen geldig getal.\r\n\r\nOplossing:\r\n-Voer alleen cijfers in, met een "
           "komma voor de centen (bijvoorbeeld 12,50).";
}

std::string RateOptionCaption(bool usesMiles)
{
    return usesMiles ? "Kosten per mijl:" : "&Kosten per kilometer:";
}

std::string RateLabelCaption(bool usesMiles)
{
    // The unit part is "M:" for miles and "km:" otherwise, after the currency code.
    return CurrencyCode() + "/" + (usesMiles ? "M:" : "km:");
}

}  // namespace odavo
