/*
 * Checks the euro calculator in both directions, and the storing of its chosen old currency. The
 * first test feeds typed text to ConvertToEuro or ConvertFromEuro and compares both formatted
 * fields. The second test starts from the default NLG and stores BEF and then NLG.
 */
#include "currency/euro_calculator.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

TEST(EuroCalculator, ConvertsAsTypedWithTwoDecimalsAndTheDecimalComma)
{
    // Each case gives the typed text, the direction, and the expected left (old currency) and
    // right (euro) fields. For example, 100 NLG gives 45,38 euro. A dot is read like the comma.
    // Empty or non-numeric text gives 0,00 on both sides.
    const struct {
        OldCurrency currency;
        bool toEuro;
        const char* typed;
        const char* left;
        const char* right;
    } cases[] = {
        {OldCurrency::NLG, true, "100", "100,00", "45,38"},
        {OldCurrency::NLG, false, "45,38", "100,00", "45,38"},
        {OldCurrency::NLG, false, "45.38", "100,00", "45,38"},
        {OldCurrency::BEF, true, "2000", "2000,00", "49,58"},
        {OldCurrency::NLG, true, "12,50", "12,50", "5,67"},
        {OldCurrency::NLG, true, "12.50", "12,50", "5,67"},
        {OldCurrency::BEF, false, "0,5", "20,17", "0,50"},
        {OldCurrency::NLG, true, "", "0,00", "0,00"},
        {OldCurrency::NLG, true, "gulden", "0,00", "0,00"},
        {OldCurrency::NLG, true, " 1 000", "1000,00", "453,78"},
        {OldCurrency::NLG, true, "-10", "-10,00", "-4,54"},
        {OldCurrency::BEF, false, "1e38", "ERR/O", "ERR/O"},
        {OldCurrency::NLG, true, "99999999999999999999999999999999999999999", "0,00", "0,00"},
    };
    for (const auto& c : cases) {
        const EuroCalcFields f = c.toEuro ? ConvertToEuro(c.typed, c.currency) : ConvertFromEuro(c.typed, c.currency);
        EXPECT_EQ(f.left, c.left) << c.typed;
        EXPECT_EQ(f.right, c.right) << c.typed;
    }
}

TEST(EuroCalculator, TheOptionIsKeptAsConvCurrency)
{
    // The environment is created before any stored-currency call, so the first read sees the
    // default NLG.
    test::TestEnvironment env;
    EXPECT_EQ(StoredCalculatorCurrency(), OldCurrency::NLG);
    StoreCalculatorCurrency(OldCurrency::BEF);
    EXPECT_EQ(StoredCalculatorCurrency(), OldCurrency::BEF);
    EXPECT_EQ(EuroCalcLeftLabel(OldCurrency::BEF), "BEF:");
    StoreCalculatorCurrency(OldCurrency::NLG);
    EXPECT_EQ(StoredCalculatorCurrency(), OldCurrency::NLG);
}

}  // namespace
}  // namespace odavo
