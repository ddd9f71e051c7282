/*
 * Converts the calculator's typed amount between the old currency and euros at a fixed rate, and
 * stores which old currency it shows in the current user's machine settings. Typed text goes
 * through NormalizeDecimalComma and then ReadNumber; each result goes through FormatFixed with two
 * decimals and then has its point swapped for a comma.
 */
#include "currency/euro_calculator.h"

#include "foundation/machine_settings.h"
#include "foundation/numbers.h"

namespace odavo {

namespace {
constexpr const char* kConvCurrency = "ConvCurrency";

// Amounts as the user reads and types them everywhere else.
std::string calculatorAmount(float value)
{
    // Two decimals give at most one point, so changing only the first one is enough.
    std::string text = FormatFixed(value, 2);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text[point] = ',';
    return text;
}

float calculatorTyped(std::string_view text)
{
    return ReadNumber(NormalizeDecimalComma(text));
}

}  // namespace

float EuroRate(OldCurrency currency)
{
    // Any value but BEF takes the guilder rate.
    return currency == OldCurrency::BEF ? kFrancsPerEuro : kGuildersPerEuro;
}

EuroCalcFields ConvertToEuro(std::string_view leftText, OldCurrency currency)
{
    const float amount = calculatorTyped(leftText);
    // For example, 22,04 guilders gives 22.04 / 2.20371 = about 10.0013, written back as "10,00"
    // beside "22,04".
    const float euros = amount / EuroRate(currency);
    return {calculatorAmount(amount), calculatorAmount(euros)};
}

EuroCalcFields ConvertFromEuro(std::string_view rightText, OldCurrency currency)
{
    const float euros = calculatorTyped(rightText);
    // The euro side is read first, so both fields show the typed value rounded to two decimals as
    // well as the result.
    const float amount = euros * EuroRate(currency);
    return {calculatorAmount(amount), calculatorAmount(euros)};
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
    // BEF is written as "1" and NLG as "0", so StoredCalculatorCurrency reads back what is stored
    // here.
    WriteMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, kConvCurrency,
                      currency == OldCurrency::BEF ? "1" : "0", kMachineNumber);
}

}  // namespace odavo
