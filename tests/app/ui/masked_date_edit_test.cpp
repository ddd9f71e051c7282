/*
 * Tests MaskedDateEdit, a field with a two-digit, separator, two-digit, separator, two-digit mask
 * in which unfilled places show as underscores. The separator comes from the constructor, or from
 * the locale when none is given. Typing fills only digit places, and input is acceptable only when
 * all six are filled. An all-underscore or empty text counts as an empty date, while a text set
 * with the mask switched off does not.
 */
#include "ui/masked_date_edit.h"

#include "foundation/regional.h"

#include <QTest>

#include <gtest/gtest.h>

namespace odavo {
namespace {

TEST(MaskedDateEdit, MaskAndEmptyTextFollowTheSeparator)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("-"), QStringLiteral("-")},
        {QStringLiteral("."), QStringLiteral(".")},
        {QStringLiteral("\\"), QStringLiteral("\\")},  // a mask character itself
        {QString(), QStringLiteral("/")},
    };
    for (const auto& [given, sep] : cases) {
        MaskedDateEdit field(given);
        EXPECT_EQ(field.separator(), sep);
        EXPECT_EQ(field.dateMask(), QStringLiteral("##") + sep + QStringLiteral("##") + sep + QStringLiteral("##"));
        EXPECT_EQ(field.emptyText(), QStringLiteral("__") + sep + QStringLiteral("__") + sep + QStringLiteral("__"));
        // A new field starts with the empty text, so it is an empty date before anything is typed.
        EXPECT_EQ(field.maskedText(), field.emptyText()) << sep.toStdString();
        EXPECT_TRUE(field.isEmptyDate());
    }
}

TEST(MaskedDateEdit, TakesTheLocaleSeparatorByDefault)
{
    const std::string previous = LocaleDateSeparator();
    // The locale separator is changed only for this block. The field is destroyed inside the
    // block, and the old separator is put back afterwards even when a check fails.
    SetLocaleDateSeparatorForTesting("-");
    {
        MaskedDateEdit field;
        // The field's default mask and empty text must match the regional helpers, so other code
        // comparing against them agrees with the field.
        EXPECT_EQ(field.dateMask(), QString::fromStdString(DateInputMask()));
        EXPECT_EQ(field.emptyText(), QStringLiteral("__-__-__"));
        EXPECT_EQ(field.maskedText(), QString::fromStdString(EmptyDateText()));
        EXPECT_TRUE(field.isEmptyDate());
    }
    SetLocaleDateSeparatorForTesting(previous);
}

TEST(MaskedDateEdit, TypedDigitsFillTheMask)
{
    MaskedDateEdit field(QStringLiteral("-"));
    field.show();
    field.setFocus();
    field.setCursorPosition(0);
    QTest::keyClicks(&field, QStringLiteral("1503"));
    EXPECT_EQ(field.maskedText(), QStringLiteral("15-03-__"));
    EXPECT_FALSE(field.isEmptyDate());
    // Four of six digits make the field no longer empty, yet still not acceptable input.
    EXPECT_FALSE(field.hasAcceptableInput());
    QTest::keyClicks(&field, QStringLiteral("04"));
    EXPECT_EQ(field.maskedText(), QStringLiteral("15-03-04"));
    EXPECT_TRUE(field.hasAcceptableInput());
}

TEST(MaskedDateEdit, OnlyDigitsAreTaken)
{
    MaskedDateEdit field(QStringLiteral("/"));
    field.show();
    field.setFocus();
    field.setCursorPosition(0);
    // The letters, the space and the x are dropped. Only 1 and 5 land, filling the first two
    // places.
    QTest::keyClicks(&field, QStringLiteral("a1b5 x"));
    EXPECT_EQ(field.maskedText(), QStringLiteral("15/__/__"));
}

TEST(MaskedDateEdit, SettingAndClearingTheText)
{
    MaskedDateEdit field(QStringLiteral("/"));
    field.setMaskedText(QStringLiteral("01/02/03"));
    EXPECT_EQ(field.maskedText(), QStringLiteral("01/02/03"));
    EXPECT_FALSE(field.isEmptyDate());
    field.setMaskedText(QStringLiteral("__/__/__"));
    EXPECT_TRUE(field.isEmptyDate());
    field.setMaskedText(QStringLiteral("31/12/04"));
    field.clearDate();
    EXPECT_EQ(field.maskedText(), QStringLiteral("__/__/__"));
    // An empty string is read as an empty date, just like the underscore text.
    field.setMaskedText(QString());
    EXPECT_TRUE(field.isEmptyDate());
}

TEST(MaskedDateEdit, WithoutTheMaskItShowsAMarker)
{
    MaskedDateEdit field(QStringLiteral("/"));
    // With the mask off, the text is shown as given and is not empty. Switching the mask back on
    // replaces it with the empty text.
    field.setMaskActive(false);
    field.setText(QStringLiteral("------"));
    EXPECT_EQ(field.maskedText(), QStringLiteral("------"));
    EXPECT_FALSE(field.isEmptyDate());
    field.setMaskActive(true);
    EXPECT_EQ(field.maskedText(), QStringLiteral("__/__/__"));
    EXPECT_TRUE(field.isEmptyDate());
}

}  // namespace
}  // namespace odavo
