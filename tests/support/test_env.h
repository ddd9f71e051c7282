#pragma once

#include "foundation/clock.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace odavo::test {

// Where the tests find their fixtures and the command-line program. The
// paths are compiled into one file only, so that the other test files do not
// depend on where the tree was cloned and a compiler cache can share them.
const char* FixturesDirText();
const char* CliPathText();
#define ODAVO_FIXTURES_DIR (::odavo::test::FixturesDirText())
#define ODAVO_CLI_PATH (::odavo::test::CliPathText())

// A fresh temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Points ODAVO_CONFIG_HOME, ODAVO_HOME, ODAVO_CACHE_HOME and XDG_CONFIG_HOME
// at folders of its own and installs
// a fixed clock, so no test touches the real home folder or depends on today.
// Restores the previous environment and clock at the end.
class TestEnvironment {
public:
    explicit TestEnvironment(LocalTime now = {2004, 3, 15, 12, 0, 0, 1});
    ~TestEnvironment();

    const std::filesystem::path& root() const { return m_dir.path(); }
    std::filesystem::path settingsFolder() const { return m_dir.path() / "config"; }
    std::filesystem::path programFolder() const { return m_dir.path() / "home"; }
    std::filesystem::path dataFolder() const { return m_dir.path() / "data"; }
    std::filesystem::path cacheFolder() const { return m_dir.path() / "cache"; }
    // XDG_CONFIG_HOME: where the login autostart entries go.
    std::filesystem::path xdgConfigFolder() const { return m_dir.path() / "xdg-config"; }
    FixedClock& clock() { return m_clock; }

private:
    void pointAt(const char* variable, const std::filesystem::path& folder);

    TempDir m_dir;
    FixedClock m_clock;
    // Each variable set, with what it was before (nothing when unset).
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Reads a whole file as bytes ("" when missing).
std::string ReadAll(const std::filesystem::path& file);
// Every file under `folder` (its sub-folders too) by its path relative to
// it, with its bytes; empty when the folder is missing.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder);
void WriteAll(const std::filesystem::path& file, const std::string& bytes);

// Result of running odavo-cli.
struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};
CliResult RunCli(const std::string& args);

}  // namespace odavo::test
