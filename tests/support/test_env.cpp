/*
 * Test helpers that make self-removing temporary folders, redirect the program's folder variables
 * and clock, read and write files, and run the command-line program with its output captured.
 * TestEnvironment builds its TempDir member first, so the folders exist before the variables point
 * at them.
 */
#include "test_env.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>
#include <sys/wait.h>

namespace odavo::test {

const char* FixturesDirText()
{
    return ODAVO_TEST_FIXTURES_DIR;
}

const char* CliPathText()
{
    return ODAVO_TEST_CLI_PATH;
}

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::random_device rd;
    // Retries with a fresh random suffix whenever create_directory returns false because the name
    // is taken; other failures throw.
    for (;;) {
        m_path = fs::temp_directory_path() / ("odavo-test-" + std::to_string(rd()));
        if (fs::create_directory(m_path))
            break;
    }
}

TempDir::~TempDir()
{
    // Errors go into ec instead of throwing, so the destructor never throws; the walk stops at the
    // first error.
    std::error_code ec;
    // Tests may leave read-only folders behind; make them writable again.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The iterator does not visit the root itself.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

TestEnvironment::TestEnvironment(LocalTime now) : m_clock(now)
{
    // Only these three are created; the cache and xdg-config folders are just pointed at.
    fs::create_directories(settingsFolder());
    fs::create_directories(programFolder());
    fs::create_directories(dataFolder());
    pointAt("ODAVO_CONFIG_HOME", settingsFolder());
    pointAt("ODAVO_HOME", programFolder());
    pointAt("ODAVO_CACHE_HOME", cacheFolder());
    pointAt("XDG_CONFIG_HOME", xdgConfigFolder());
    SetClock(&m_clock);
}

void TestEnvironment::pointAt(const char* variable, const fs::path& folder)
{
    const char* before = std::getenv(variable);
    // The old value is saved before it is overwritten, so the destructor can restore it or unset
    // it.
    m_saved.push_back({variable, before ? std::optional<std::string>(before) : std::nullopt});
    setenv(variable, folder.c_str(), 1);
}

TestEnvironment::~TestEnvironment()
{
    SetClock(nullptr);
    for (const auto& [variable, before] : m_saved) {
        if (before)
            setenv(variable.c_str(), before->c_str(), 1);
        else
            unsetenv(variable.c_str());
    }
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A missing file gives an empty stream, hence "".
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> FilesUnder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadAll(entry.path());
    return files;
}

void WriteAll(const fs::path& file, const std::string& bytes)
{
    // The parent folder must already exist.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

CliResult RunCli(const std::string& args)
{
    TempDir dir;
    // The CLI path and the capture files are single-quoted; args go in unquoted, so one string can
    // hold several arguments.
    std::string cmd = std::string("'") + ODAVO_CLI_PATH + "' " + args + " >'" + (dir / "out").string() +
                      "' 2>'" + (dir / "err").string() + "'";
    int raw = std::system(cmd.c_str());
    CliResult r;
    // A run ended by a signal reports -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(dir / "out");
    r.err = ReadAll(dir / "err");
    return r;
}

}  // namespace odavo::test
