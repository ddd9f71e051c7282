#pragma once

#include <string>
#include <string_view>

namespace odavo {

// Regional values computed once at start-up and shared by every date field:
// the locale date separator, the input mask and empty-field text derived from
// it, and the current month and four-digit year.

// Reads the separator from the system locale's short date format and the
// current month and year from the clock. The start-up calls it before any
// window that shows a date; the values never change afterwards. Values asked
// for before this call are computed on first use.
void InitRegionalSettings();

// The locale date separator ("/" when the locale gives none).
const std::string& LocaleDateSeparator();
// "##" + sep + "##" + sep + "##": two digits per field.
const std::string& DateInputMask();
// "__" + sep + "__" + sep + "__": a masked date field showing this is empty.
const std::string& EmptyDateText();
// Month 1..12 and four-digit year of the day regional values were computed.
int CurrentMonth();
int CurrentYear();

// The separator of a short date format in strftime notation ("%d-%m-%y"
// gives "-", "%D" and "%m/%d/%y" give "/", "%F" gives "-"): the text between
// its first two conversions; "/" when there is none.
std::string DateSeparatorFromFormat(std::string_view format);

// Replaces the separator (and the mask and empty-field text with it); an
// empty separator gives "/". For tests.
void SetLocaleDateSeparatorForTesting(const std::string& separator);

}  // namespace odavo
