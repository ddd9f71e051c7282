#pragma once

#include <string>
#include <string_view>

namespace odavo {

// The distance unit of a vehicle: every distance, odometer reading and
// per-distance figure of the vehicle is in it.
enum class DistanceUnit { Kilometre, Mile };

// The unit for the vehicle configuration value `Distance`: "Mile" selects
// miles (exactly that text), anything else kilometres.
DistanceUnit DistanceUnitFromSetting(std::string_view distanceValue);

// The unit word in one of four forms: 0 capitalised word ("Kilometer" /
// "Mijl"), 1 lower-case word, 2 capitalised abbreviation ("Km" / "M"),
// 3 lower-case abbreviation ("km" / "M"); any other form gives "".
std::string DistanceUnitWord(int form, DistanceUnit unit);
// The same for the vehicle configuration value `Distance`.
std::string DistanceUnitWord(int form, std::string_view distanceValue);

// The currency every amount is kept and shown in.
std::string CurrencyCode();

// A Dutch plate typed as "xx-xx-xx" in any case comes back upper case; any
// other text unchanged.
std::string FormatLicencePlate(std::string_view text);

}  // namespace odavo
