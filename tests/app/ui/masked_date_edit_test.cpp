#include "ui/masked_date_edit.h"

#include <QTest>

#include <gtest/gtest.h>

namespace odavo {
namespace {

TEST(MaskedDateEdit, MaskAndEmptyTextFollowTheSeparator)
{
    EXPECT_EQ(DateInputMask(QStringLiteral("-")), QStringLiteral("##-##-##"));
    EXPECT_EQ(EmptyDateText(QStringLiteral("-")), QStringLiteral("__-__-__"));
    EXPECT_EQ(DateInputMask(QStringLiteral("/")), QStringLiteral("##/##/##"));

    for (const QString& sep : {QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("\\")}) {
        MaskedDateEdit field(sep);
        EXPECT_EQ(field.dateMask(), DateInputMask(sep));
        EXPECT_EQ(field.maskedText(), EmptyDateText(sep)) << sep.toStdString();
        EXPECT_TRUE(field.isEmptyDate());
    }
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
    EXPECT_FALSE(field.hasAcceptableInput());
    QTest::keyClicks(&field, QStringLiteral("04"));
    EXPECT_EQ(field.maskedText(), QStringLiteral("15-03-04"));
    EXPECT_TRUE(field.hasAcceptableInput());
}

TEST(MaskedDateEdit, OnlyDigitsAreTaken)
{
    MaskedDateEdit field;
    field.show();
    field.setFocus();
    field.setCursorPosition(0);
    QTest::keyClicks(&field, QStringLiteral("a1b5 x"));
    EXPECT_EQ(field.maskedText(), QStringLiteral("15/__/__"));
}

TEST(MaskedDateEdit, SettingAndClearingTheText)
{
    MaskedDateEdit field;
    field.setMaskedText(QStringLiteral("01/02/03"));
    EXPECT_EQ(field.maskedText(), QStringLiteral("01/02/03"));
    EXPECT_FALSE(field.isEmptyDate());
    field.setMaskedText(QStringLiteral("__/__/__"));
    EXPECT_TRUE(field.isEmptyDate());
    field.setMaskedText(QStringLiteral("31/12/04"));
    field.clearDate();
    EXPECT_EQ(field.maskedText(), QStringLiteral("__/__/__"));
    field.setMaskedText(QString());
    EXPECT_TRUE(field.isEmptyDate());
}

TEST(MaskedDateEdit, WithoutTheMaskItShowsAMarker)
{
    MaskedDateEdit field;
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
