#pragma once

#include <filesystem>
#include <string>

class QComboBox;
class QListWidget;

namespace odavo {

// Fills a combination box or list box from a recently-used list: the box is
// cleared, then every non-empty entry goes in, most recent first. A combination
// box is left with no entry chosen and an empty edit field. The list is a
// section of the per-user settings tree (see ListSectionName), or a section
// of an INI file.
void FillFromRecentList(const std::string& section, QComboBox* box);
void FillFromRecentList(const std::string& section, QListWidget* box);
void FillFromRecentList(const std::filesystem::path& iniFile, const std::string& section, QComboBox* box);
void FillFromRecentList(const std::filesystem::path& iniFile, const std::string& section, QListWidget* box);

}  // namespace odavo
