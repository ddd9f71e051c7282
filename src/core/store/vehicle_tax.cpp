/*
 * Reads and writes the vehicle's [tax] section as VehicleTaxData, and works out when the rate
 * fixed at first admission ends. Each key is parsed on its own by storedAmount, storedRate or
 * storedDate, which turn missing, empty, malformed or out-of-range text into nullopt, so one
 * damaged key does not spoil the others. PutVehicleTaxData goes the other way and writes empty
 * text for a value not given. ownContribution has no "not given" state: 0 stands for it both when
 * reading and when writing.
 */
#include "store/vehicle_tax.h"

#include "foundation/ini_file.h"
#include "foundation/numbers.h"

#include <cmath>
#include <string>

namespace odavo {
namespace fs = std::filesystem;

namespace {

std::optional<double> storedAmount(const IniFile& ini, const char* key)
{
    const std::optional<std::string> text = ini.value(tax_key::kSection, key);
    // Text that is not plain decimal is refused before it is parsed.
    if (!text || text->empty() || !IsDecimalText(*text))
        return std::nullopt;
    const std::optional<double> value = ReadNumberAsDouble(*text);
    // Negative, infinite or larger than kMaxTaxAmount (10,000,000) values read as not given.
    if (!value || !std::isfinite(*value) || *value < 0.0 || *value > kMaxTaxAmount)
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> storedRate(const IniFile& ini, const char* key)
{
    const std::optional<std::string> text = ini.value(tax_key::kSection, key);
    // At most three digits keeps std::stoi within range. With kMaxAdditionRate at 35, "035" reads
    // as 35 and "36" as not given.
    if (!text || text->empty() || !IsDigitsText(*text) || text->size() > 3)
        return std::nullopt;
    const int value = std::stoi(*text);
    if (value > kMaxAdditionRate)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<DateRecord> storedDate(const IniFile& ini, const char* key)
{
    const std::optional<std::string> text = ini.value(tax_key::kSection, key);
    if (!text || text->empty())
        return std::nullopt;
    return StoredSettingsDate(*text);
}

std::string amountText(const std::optional<double>& value)
{
    // The value passes through float before it is formatted with two decimals.
    return value ? FormatFixed(static_cast<float>(*value), 2) : std::string();
}

std::string rateText(const std::optional<std::int16_t>& value)
{
    return value ? std::to_string(*value) : std::string();
}

std::string storedDateText(const std::optional<DateRecord>& value)
{
    return value ? DateRecordToStorageText(*value) : std::string();
}

}  // namespace

VehicleTaxData ReadVehicleTaxData(const IniFile& ini)
{
    using namespace tax_key;
    VehicleTaxData data;
    data.catalogueValue = storedAmount(ini, kCatalogueValue);
    data.additionRate = storedRate(ini, kAdditionRate);
    data.reducedRate = storedRate(ini, kReducedRate);
    data.reducedRateCap = storedAmount(ini, kReducedRateCap);
    data.firstAdmission = storedDate(ini, kFirstAdmission);
    data.availableFrom = storedDate(ini, kAvailableFrom);
    // A missing or damaged contribution reads as 0.
    data.ownContribution = storedAmount(ini, kOwnContribution).value_or(0.0);
    return data;
}

VehicleTaxData ReadVehicleTaxData(const fs::path& iniFile)
{
    const std::optional<IniFile> ini = IniFile::LoadForReading(iniFile);
    // A file that cannot be loaded gives data with every value not given.
    return ini ? ReadVehicleTaxData(*ini) : VehicleTaxData{};
}

void PutVehicleTaxData(IniFile& ini, const VehicleTaxData& data)
{
    using namespace tax_key;
    ini.setValue(kSection, kCatalogueValue, amountText(data.catalogueValue));
    ini.setValue(kSection, kAdditionRate, rateText(data.additionRate));
    ini.setValue(kSection, kReducedRate, rateText(data.reducedRate));
    ini.setValue(kSection, kReducedRateCap, amountText(data.reducedRateCap));
    ini.setValue(kSection, kFirstAdmission, storedDateText(data.firstAdmission));
    ini.setValue(kSection, kAvailableFrom, storedDateText(data.availableFrom));
    // A contribution of 0 or less is written empty, so it reads back as 0.
    ini.setValue(kSection, kOwnContribution,
                 data.ownContribution > 0.0 ? amountText(data.ownContribution) : std::string());
}

DateRecord AdditionRateFixedUntil(const DateRecord& firstAdmission)
{
    // The 60 months start on the first day of the month after the admission,
    // so they end with the admission's month five years on.
    const auto year = static_cast<std::int16_t>(ExpandYear(firstAdmission.year) + 5);
    return DateRecord{static_cast<std::int16_t>(DaysInMonth(firstAdmission.month, year)), firstAdmission.month, year};
}

}  // namespace odavo
