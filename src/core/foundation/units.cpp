#include "foundation/units.h"

#include "foundation/cp1252.h"

#include <cstddef>

namespace odavo {
namespace {

// Upper case of the letters a plate may hold: ASCII and the Latin-1 letters
// (two-byte UTF-8 sequences C3 A0..C3 BE, without the division sign).
std::string ToUpper(std::string_view text)
{
    std::string result(text);
    for (std::size_t i = 0; i < result.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(result[i]);
        if (c >= 'a' && c <= 'z') {
            result[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < result.size()) {
            unsigned char next = static_cast<unsigned char>(result[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                result[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return result;
}

// The n-th character (0-based) of UTF-8 text is exactly c.
bool CharacterIs(std::string_view text, std::size_t n, char c)
{
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue;  // continuation byte of the previous character
        if (index == n)
            return text[i] == c;
        ++index;
    }
    return false;
}

}  // namespace

DistanceUnit DistanceUnitFromSetting(std::string_view distanceValue)
{
    return distanceValue == "Mile" ? DistanceUnit::Mile : DistanceUnit::Kilometre;
}

std::string DistanceUnitWord(int form, DistanceUnit unit)
{
    bool miles = unit == DistanceUnit::Mile;
    switch (form) {
    case 0:
        return miles ? "Mijl" : "Kilometer";
    case 1:
        return miles ? "mijl" : "kilometer";
    case 2:
        return miles ? "M" : "Km";
    case 3:
        return miles ? "M" : "km";
    default:
        return {};
    }
}

std::string DistanceUnitWord(int form, std::string_view distanceValue)
{
    return DistanceUnitWord(form, DistanceUnitFromSetting(distanceValue));
}

std::string CurrencyCode()
{
    return "EUR";
}

std::string FormatLicencePlate(std::string_view text)
{
    if (Utf8Length(text) == 8 && CharacterIs(text, 2, '-') && CharacterIs(text, 5, '-'))
        return ToUpper(text);
    return std::string(text);
}

}  // namespace odavo
