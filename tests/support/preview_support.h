#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <string>

// What the preview programs set up before they show a window: a throw-away
// folder for a vehicle or a whole profile, or the demo vehicle in the
// profile the caller named.
namespace odavo::preview {

// A folder of the preview's own, removed with everything in it at the end.
class ScratchFolder {
public:
    std::filesystem::path path() const { return m_dir.path().toStdString(); }
    // `name` below it, made with its parents.
    std::filesystem::path folder(const std::string& name) const;
    // Makes it the settings folder and the program folder, so nothing the
    // preview writes reaches the real ones.
    void useAsProfile() const;

private:
    QTemporaryDir m_dir;
};

// Whether ODAVO_CONFIG_HOME and ODAVO_HOME are set; says so on standard error
// when not, since the demo would otherwise go into the real profile.
bool ProfileFoldersGiven();

// The data folder below ODAVO_HOME with the demo vehicle in it, written the
// first time, as the active vehicle; nothing (the reason on standard error)
// when the demo cannot be written.
std::optional<std::filesystem::path> ActiveDemoData();

}  // namespace odavo::preview
