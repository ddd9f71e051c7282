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
// the other side computed from it. Typed text is read with "." as decimal
// point up to the first character that cannot continue a number (so "12,50"
// reads 12); text without a number counts 0; a result that cannot be written
// shows as "ERR/O".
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
