#pragma once

// Small records for tests of the record files: two digits of day, then a
// tag, padded with '.' to the record length. The store never looks inside a
// record; the rules of these tests only read the day.
#include "store/record_file.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace odavo::test {

inline std::string DayRecord(int day, const std::string& tag, int length)
{
    char head[16];
    std::snprintf(head, sizeof head, "%02d", day);
    std::string r = head + tag;
    r.resize(static_cast<std::size_t>(length), '.');
    return r;
}

inline int DayOfRecord(std::string_view record)
{
    return (record[0] - '0') * 10 + (record[1] - '0');
}

// The maintenance-style rule: before an existing record with a later day.
inline GoesBeforeRule LaterDay(const std::string& record)
{
    int day = DayOfRecord(record);
    return [day](std::string_view existing) { return DayOfRecord(existing) > day; };
}

}  // namespace odavo::test
