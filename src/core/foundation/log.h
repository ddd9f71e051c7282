#pragma once

#include <string>

namespace odavo {

inline constexpr const char* kLogError = "Fout";
inline constexpr const char* kLogWarning = "Waarschuwing";
inline constexpr const char* kLogInformation = "Informatie";

// The line WriteLogEntry appends, without its line end, for the given moment.
struct LocalTime;
std::string FormatLogLine(const std::string& level, long errorNumber, const std::string& text,
                          const LocalTime& when);

// Appends one line to "logfile.txt" in the program folder (created when
// missing; Windows-1252, CR LF). Never fails outward: a log that cannot be
// written must not stop the program.
void WriteLogEntry(const std::string& level, long errorNumber, const std::string& text);

}  // namespace odavo
