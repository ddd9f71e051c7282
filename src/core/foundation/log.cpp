#include "foundation/log.h"

#include "foundation/clock.h"
#include "foundation/cp1252.h"
#include "foundation/paths.h"
#include "foundation/version.h"

#include <cstdio>
#include <fstream>

namespace odavo {
namespace {

std::string fit(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

std::string twoDigits(int v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

std::string FormatLogLine(const std::string& level, long errorNumber, const std::string& text,
                          const LocalTime& when)
{
    // The system's short date and time forms (Dutch: dd-MM-yyyy, HH:mm:ss).
    std::string date = twoDigits(when.day) + "-" + twoDigits(when.month) + "-" + std::to_string(when.year);
    std::string time = twoDigits(when.hour) + ":" + twoDigits(when.minute) + ":" + twoDigits(when.second);
    std::string number = errorNumber > 0 ? fit(std::to_string(errorNumber), 5) + " " : std::string(6, ' ');
    // One entry is one line: a line end inside the text (a name or path
    // with one in it) would split the entry.
    std::string flat = text;
    for (char& c : flat)
        if (c == '\r' || c == '\n')
            c = ' ';
    return fit(level, 12) + " " + fit(date, 10) + " " + fit(time, 8) + " " + VersionText() + " L      " +
           number + flat;
}

void WriteLogEntry(const std::string& level, long errorNumber, const std::string& text)
{
    try {
        std::ofstream out(LogFile(), std::ios::binary | std::ios::app);
        if (out)
            out << Utf8ToCp1252(FormatLogLine(level, errorNumber, text, Now())) << "\r\n";
    } catch (...) {
        // The log is best effort by design.
    }
}

}  // namespace odavo
