#include "foundation/regional.h"

#include "foundation/clock.h"

#include <langinfo.h>
#include <locale.h>

#include <cstddef>

namespace odavo {
namespace {

struct RegionalValues {
    bool ready = false;
    std::string separator = "/";
    std::string mask;
    std::string empty;
    int month = 1;
    int year = 1980;
};

RegionalValues& Values()
{
    static RegionalValues values;
    return values;
}

void SetSeparator(RegionalValues& values, const std::string& separator)
{
    values.separator = separator.empty() ? "/" : separator;
    const std::string& s = values.separator;
    values.mask = "##" + s + "##" + s + "##";
    values.empty = "__" + s + "__" + s + "__";
}

// The short date format of the user's locale (LC_TIME from the environment),
// read without touching the process-wide locale.
std::string LocaleShortDateFormat()
{
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return {};
    const char* format = nl_langinfo_l(D_FMT, locale);
    std::string result = format ? format : "";
    freelocale(locale);
    return result;
}

RegionalValues& ReadyValues()
{
    RegionalValues& values = Values();
    if (!values.ready)
        InitRegionalSettings();
    return values;
}

// A conversion: "%", then glibc flags, a field width and an E or O modifier,
// then the conversion character. Returns the index after it.
std::size_t SkipConversion(std::string_view format, std::size_t i)
{
    ++i;  // the "%"
    while (i < format.size() && (format[i] == '_' || format[i] == '-' || format[i] == '0' ||
                                 format[i] == '^' || format[i] == '#'))
        ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9')
        ++i;
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O'))
        ++i;
    return i < format.size() ? i + 1 : i;
}

}  // namespace

std::string DateSeparatorFromFormat(std::string_view format)
{
    // Composite conversions stand for a whole date in a known shape.
    std::size_t first = format.find('%');
    if (first != std::string_view::npos && first + 1 < format.size()) {
        char c = format[first + 1];
        if (c == 'D' || c == 'x')
            return "/";
        if (c == 'F')
            return "-";
    }
    if (first == std::string_view::npos)
        return "/";
    std::size_t afterFirst = SkipConversion(format, first);
    std::size_t second = format.find('%', afterFirst);
    if (second == std::string_view::npos)
        return "/";
    // Blanks around the separator (". " in some locales) are layout, not part
    // of it: a date text with a blank counts as unfinished. A separator that
    // could be taken for a digit or a mask character is no use either.
    std::string separator;
    for (char c : format.substr(afterFirst, second - afterFirst)) {
        if (c == ' ' || c == '\t')
            continue;
        if ((c >= '0' && c <= '9') || c == '_' || c == '#' || c == '%')
            return "/";
        separator += c;
    }
    return separator.empty() ? "/" : separator;
}

void InitRegionalSettings()
{
    RegionalValues& values = Values();
    SetSeparator(values, DateSeparatorFromFormat(LocaleShortDateFormat()));
    LocalTime now = Now();
    values.month = now.month;
    values.year = now.year;
    values.ready = true;
}

const std::string& LocaleDateSeparator()
{
    return ReadyValues().separator;
}

const std::string& DateInputMask()
{
    return ReadyValues().mask;
}

const std::string& EmptyDateText()
{
    return ReadyValues().empty;
}

int CurrentMonth()
{
    return ReadyValues().month;
}

int CurrentYear()
{
    return ReadyValues().year;
}

void SetLocaleDateSeparatorForTesting(const std::string& separator)
{
    RegionalValues& values = ReadyValues();
    SetSeparator(values, separator);
}

}  // namespace odavo
