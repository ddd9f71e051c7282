#pragma once

#include <string>

namespace odavo {

// Program-wide settings (section "Settings" of the per-user tree). Reading a
// missing value, or any store error, gives the empty text.
std::string GetRegistryOdavoSetting(const std::string& key);
void SaveRegistryOdavoSetting(const std::string& key, const std::string& value);

}  // namespace odavo
