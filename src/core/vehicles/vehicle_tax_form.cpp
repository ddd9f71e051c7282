/*
 * Converts a business vehicle's stored tax data into the text fields of the tax tab and checks
 * those texts back into data. VehicleTaxFormFor formats amounts with TaxMoneyText, percentages as
 * whole numbers and dates through ShortYear. CheckVehicleTaxForm parses each field in form order
 * with the local helpers typedAmount, typedRate and typedDate, stops at the first refusal after
 * showing its message, and returns data only when every field passes. RateFixedUntilText and
 * ZeroEmissionFormRatesFor derive hints from the first-admission text with the same date parsing.
 * The message functions build the refusal texts with CRLF line breaks.
 */
#include "vehicles/vehicle_tax_form.h"

#include "calc/private_use.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/regional.h"
#include "foundation/text.h"

#include <cmath>

namespace odavo {

namespace {

constexpr const char* kTaxCrLf = "\r\n";

std::string commaAmount(double value)
{
    return TaxMoneyText(value);
}

// The year goes through ShortYear for display, the counterpart of the ExpandYear that typedDate
// applies when the field is read back.
std::string taxDisplayDate(const DateRecord& date)
{
    return DateRecordToDisplayText(DateRecord{date.day, date.month, ShortYear(date.year)});
}

// Text must pass IsValidDateText for the locale separator and ParseDateText in the current date
// format; the parsed year is then expanded, so a short year typed in the field is stored as a full
// one.
std::optional<DateRecord> typedDate(std::string_view text)
{
    const std::string& separator = LocaleDateSeparator();
    if (!IsValidDateText(text, separator))
        return std::nullopt;
    std::optional<DateRecord> date = ParseDateText(text, separator, false, CurrentDateFormat());
    if (!date)
        return std::nullopt;
    date->year = ExpandYear(date->year);
    return date;
}

// A date field that is blank after trimming or still equals the empty mask counts as not given, so
// an untouched masked field is never parsed or refused.
bool blankOrMask(std::string_view text)
{
    return TrimmedView(text).empty() || text == EmptyDateText();
}

// An amount of 0..10,000,000 with at most two decimals; "," or "." as
// decimal sign.
std::optional<double> typedAmount(std::string_view text)
{
    const std::string normal = NormalizeDecimalComma(text);
    // A lone "." is refused explicitly because it carries no digits to read.
    if (normal.empty() || !IsDecimalText(normal) || normal == ".")
        return std::nullopt;
    // Counts the digits after the dot: "12.345" has its dot at 2 and size 6, giving 6-2-1 = 3 > 2,
    // so it is refused; "12.34" gives 2 and passes.
    const std::size_t dot = normal.find('.');
    if (dot != std::string::npos && normal.size() - dot - 1 > 2)
        return std::nullopt;
    const std::optional<double> value = ReadNumberAsDouble(normal);
    // Negative values and values above kMaxTaxAmount are refused even when the text is well
    // formed.
    if (!value || *value < 0.0 || *value > kMaxTaxAmount)
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> typedRate(std::string_view text)
{
    // At most three plain digits after trimming, so std::stoi cannot overflow and signs or
    // decimals never pass: "22" gives 22, while "1000", "-5" and "2.5" are refused.
    const std::string_view trimmed = TrimmedView(text);
    if (trimmed.empty() || trimmed.size() > 3 || !IsDigitsText(trimmed))
        return std::nullopt;
    const int value = std::stoi(std::string(trimmed));
    if (value > kMaxAdditionRate)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// Every refusal shows its message with OK and the information icon and returns no data, only the
// field that should get the focus.
TaxFormCheck refuseTax(TaxField field, const std::string& message)
{
    ShowMessage(message, kButtonsOk, kIconInformation);
    return TaxFormCheck{std::nullopt, field};
}

}  // namespace

VehicleTaxForm VehicleTaxFormFor(const VehicleTaxData& data, int currentYear)
{
    VehicleTaxForm form;
    if (data.catalogueValue)
        form.catalogueValue = commaAmount(*data.catalogueValue);
    // The addition rate field is always filled: the vehicle's own rate, else the standard rate of
    // currentYear when positive, else kDefaultAdditionRate. Absent optional values leave their
    // fields "".
    const std::int16_t standard = StandardAdditionRate(currentYear);
    form.additionRate = std::to_string(data.additionRate ? *data.additionRate
                                                         : standard > 0 ? standard : kDefaultAdditionRate);
    if (data.reducedRate)
        form.reducedRate = std::to_string(*data.reducedRate);
    if (data.reducedRateCap)
        form.reducedRateCap = commaAmount(*data.reducedRateCap);
    if (data.firstAdmission)
        form.firstAdmission = taxDisplayDate(*data.firstAdmission);
    if (data.availableFrom)
        form.availableFrom = taxDisplayDate(*data.availableFrom);
    // An own contribution of 0 or less shows as an empty field, so a stored 0 reads back as not
    // given.
    if (data.ownContribution > 0.0)
        form.ownContribution = commaAmount(data.ownContribution);
    return form;
}

TaxFormCheck CheckVehicleTaxForm(const VehicleTaxForm& form)
{
    // Fields left blank stay unset in data; only the first failing field is reported, and later
    // fields are not checked.
    VehicleTaxData data;
    if (!TrimmedView(form.catalogueValue).empty()) {
        data.catalogueValue = typedAmount(form.catalogueValue);
        if (!data.catalogueValue)
            return refuseTax(TaxField::CatalogueValue, TaxAmountMessage("cataloguswaarde", form.catalogueValue));
    }
    if (!TrimmedView(form.additionRate).empty()) {
        data.additionRate = typedRate(form.additionRate);
        if (!data.additionRate)
            return refuseTax(TaxField::AdditionRate, TaxPercentageMessage("bijtellingspercentage", form.additionRate));
    }
    if (!TrimmedView(form.reducedRate).empty()) {
        data.reducedRate = typedRate(form.reducedRate);
        if (!data.reducedRate)
            return refuseTax(TaxField::ReducedRate, TaxPercentageMessage("verlaagde percentage", form.reducedRate));
    }
    if (!TrimmedView(form.reducedRateCap).empty()) {
        data.reducedRateCap = typedAmount(form.reducedRateCap);
        if (!data.reducedRateCap)
            return refuseTax(TaxField::ReducedRateCap, TaxAmountMessage("grens van het verlaagde percentage",
                                                                         form.reducedRateCap));
        // A cap needs a reduced rate; because the rate is checked first, data.reducedRate is set
        // only when its text was given and valid. With cap "5000" and a blank reduced rate, the
        // refusal points to ReducedRate, not to the cap.
        if (!data.reducedRate)
            return refuseTax(TaxField::ReducedRate, TaxCapWithoutRateMessage());
    }
    if (!blankOrMask(form.firstAdmission)) {
        data.firstAdmission = typedDate(form.firstAdmission);
        if (!data.firstAdmission)
            return refuseTax(TaxField::FirstAdmission, TaxDateMessage("datum eerste toelating", form.firstAdmission));
    }
    if (!blankOrMask(form.availableFrom)) {
        data.availableFrom = typedDate(form.availableFrom);
        if (!data.availableFrom)
            return refuseTax(TaxField::AvailableFrom, TaxDateMessage("datum van terbeschikkingstelling",
                                                                      form.availableFrom));
    }
    if (!TrimmedView(form.ownContribution).empty()) {
        const std::optional<double> contribution = typedAmount(form.ownContribution);
        if (!contribution)
            return refuseTax(TaxField::OwnContribution, TaxAmountMessage("eigen bijdrage", form.ownContribution));
        // Own contribution is a plain value in the data, so a blank field keeps its default.
        data.ownContribution = *contribution;
    }
    return TaxFormCheck{data, TaxField::None};
}

std::string RateFixedUntilText(std::string_view firstAdmissionText)
{
    // Blank or unreadable dates give "" rather than a refusal, so the hint just disappears while
    // the date is being typed.
    if (blankOrMask(firstAdmissionText))
        return {};
    const std::optional<DateRecord> date = typedDate(firstAdmissionText);
    if (!date)
        return {};
    return "Dit percentage geldt tot en met " + TaxDateText(AdditionRateFixedUntil(*date)) + ".";
}

std::optional<ZeroEmissionFormRates> ZeroEmissionFormRatesFor(std::string_view firstAdmissionText)
{
    const std::optional<DateRecord> date = blankOrMask(firstAdmissionText) ? std::nullopt : typedDate(firstAdmissionText);
    if (!date)
        return std::nullopt;
    const std::optional<ReducedAdditionRate> rate = ZeroEmissionAdditionRate(date->year);
    if (!rate)
        return std::nullopt;
    // A cap of 0 or less from ZeroEmissionAdditionRate is shown as an empty cap field.
    return ZeroEmissionFormRates{std::to_string(rate->rate), rate->cap > 0.0 ? commaAmount(rate->cap) : std::string()};
}

std::string TaxPercentageMessage(std::string_view field, std::string_view text)
{
    return "Het ingevoerde " + std::string(field) + " is ongeldig: " + std::string(text) + kTaxCrLf + kTaxCrLf +
           "Oplossing:" + kTaxCrLf + "-Geef een geheel percentage van 0 tot en met " +
           std::to_string(kMaxAdditionRate) + ".";
}

std::string TaxAmountMessage(std::string_view field, std::string_view text)
{
    return "De ingevoerde " + std::string(field) + " is ongeldig: " + std::string(text) + kTaxCrLf + kTaxCrLf +
           "Oplossing:" + kTaxCrLf + "-Geef een bedrag van 0 tot en met 10000000, met hoogstens twee decimalen.";
}

std::string TaxDateMessage(std::string_view field, std::string_view text)
{
    return "De ingevoerde " + std::string(field) + " kan niet worden gebruikt: " + std::string(text) + kTaxCrLf +
           kTaxCrLf + "Oplossing:" + kTaxCrLf + "-Voer de datum opnieuw in volgens " + CurrentDateFormat() + ".";
}

std::string TaxCapWithoutRateMessage()
{
    return std::string("Er is een grens ingevoerd zonder verlaagd percentage.") + kTaxCrLf + kTaxCrLf + "Oplossing:" +
           kTaxCrLf + "-Vul het verlaagde percentage in, of maak de grens leeg.";
}

}  // namespace odavo
