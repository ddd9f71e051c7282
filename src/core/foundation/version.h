#pragma once

#include <string>

namespace odavo {

inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 5;
inline constexpr int kVersionRevision = 423;

// "2.5.423": what the settings' Version value, the log and --version show.
std::string VersionText();

// "Odavo Lite": the product title, default caption of every message.
inline constexpr const char* kProductTitle = "Odavo Lite";

}  // namespace odavo
