#include "currency/euro_calculator.h"

#include "foundation/machine_settings.h"
#include "foundation/numbers.h"

namespace odavo {

namespace {
constexpr const char* kConvCurrency = "ConvCurrency";
}

float EuroRate(OldCurrency currency)
{
    return currency == OldCurrency::BEF ? kFrancsPerEuro : kGuildersPerEuro;
}

EuroCalcFields ConvertToEuro(std::string_view leftText, OldCurrency currency)
{
    const float amount = ReadNumber(leftText);
    const float euros = amount / EuroRate(currency);
    return {FormatFixed(amount, 2), FormatFixed(euros, 2)};
}

EuroCalcFields ConvertFromEuro(std::string_view rightText, OldCurrency currency)
{
    const float euros = ReadNumber(rightText);
    const float amount = euros * EuroRate(currency);
    return {FormatFixed(amount, 2), FormatFixed(euros, 2)};
}

std::string EuroCalcLeftLabel(OldCurrency currency)
{
    return currency == OldCurrency::BEF ? "BEF:" : "NLG:";
}

OldCurrency StoredCalculatorCurrency()
{
    const auto stored = ReadMachineNumber(MachineRoot::CurrentUser, kMachineSettingsKey, kConvCurrency);
    return stored && *stored == 1 ? OldCurrency::BEF : OldCurrency::NLG;
}

void StoreCalculatorCurrency(OldCurrency currency)
{
    WriteMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, kConvCurrency,
                      currency == OldCurrency::BEF ? "1" : "0", kMachineNumber);
}

}  // namespace odavo
