#pragma once

#include <string>
#include <string_view>

namespace odavo {

// The fixed rates: guilders and francs per euro (single precision).
inline constexpr float kGuildersPerEuro = 2.20371f;
inline constexpr float kFrancsPerEuro = 40.3399f;

enum class OldCurrency { NLG, BEF };

// The rate of a currency.
float EuroRate(OldCurrency currency);

// --- The calculator `frmEuroCalc` ------------------------------------------

// Both fields after a conversion: the typed side rewritten with 2 decimals,
// the other side computed from it, both with a decimal comma. Typed text
// takes a decimal comma or point ("12,50" and "12.50" are the same) and is
// read up to the first character that cannot continue a number; text
// without a number counts 0; a result that cannot be written shows as
// "ERR/O".
struct EuroCalcFields {
    std::string left;   // NLG or BEF
    std::string right;  // EUR
};
// "->": the left field to euros.
EuroCalcFields ConvertToEuro(std::string_view leftText, OldCurrency currency);
// "<-": the right field from euros.
EuroCalcFields ConvertFromEuro(std::string_view rightText, OldCurrency currency);

// The left label for the chosen option: "NLG:" or "BEF:".
std::string EuroCalcLeftLabel(OldCurrency currency);

// The option the calculator opens with: `ConvCurrency` 1 is BEF, anything
// else (missing or damaged too) NLG; and what "Sluiten" stores.
OldCurrency StoredCalculatorCurrency();
void StoreCalculatorCurrency(OldCurrency currency);

}  // namespace odavo
