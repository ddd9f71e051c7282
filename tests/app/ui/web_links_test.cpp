/*
 * Checks what happens when a web or mail link is handed to the desktop opener. The test controls
 * PATH, so the only xdg-open found is a shell script that records its first argument and exits
 * with a chosen status. The fixture swaps PATH in its constructor and restores it in its
 * destructor. Each case installs or removes the script and calls the link function. It then waits
 * until the script has run and its end was handled, and inspects the messages the scripted
 * presenter collected.
 */
#include "ui/web_links.h"

#include "scripted_presenter.h"
#include "test_env.h"

#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// PATH holds only a folder with a stand-in for the desktop's opener (or
// nothing), so the test decides whether a browser "exists".
class DesktopOpenerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so env.root() is ready for the bin folder. The old
    // PATH is copied into a string, because the pointer from getenv may not stay valid after
    // setenv.
    DesktopOpenerTest()
    {
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        fs::create_directories(bin());
        // The overwrite flag 1 replaces PATH, which leaves the bin folder as its only entry.
        setenv("PATH", bin().c_str(), 1);
    }
    ~DesktopOpenerTest() override { setenv("PATH", m_oldPath.c_str(), 1); }

    fs::path bin() const { return env.root() / "bin"; }
    fs::path argumentFile() const { return env.root() / "opened.txt"; }

    // An xdg-open that writes what it was given and ends with `status`.
    void installOpener(int status)
    {
        const fs::path script = bin() / "xdg-open";
        // printf '%s' writes the argument without a newline, so the file can be compared byte for
        // byte with the address.
        test::WriteAll(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + argumentFile().string() + "'\nexit " +
                                   std::to_string(status) + "\n");
        // Without the execute bit the shell would not run the script.
        fs::permissions(script, fs::perms::owner_all);
    }

    // Waits until the opener ran and its end was handled.
    void waitForOpener()
    {
        // Polls for up to ten seconds while processing events, because the opener runs as a
        // separate process.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(argumentFile()), 10000);
        // The status arrives a moment after the file is written.
        QTest::qWait(300);
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    std::string m_oldPath;
};

TEST_F(DesktopOpenerTest, ALinkTheDesktopCannotOpenIsToldWithItsAddress)
{
    const QUrl page(QStringLiteral("https://www.voorbeeld.test/Nieuws?a=b"));
    struct Case {
        const char* what;
        int openerStatus; // -1: no opener at all
        bool told;
    };
    const Case cases[] = {
        {"browser opened", 0, false},
        {"no browser behind the opener", 3, true},
        {"the opener failed", 4, true},
        {"no opener on the system", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presenter.clear();
        // Removing the previous case's file and script keeps a leftover from satisfying the wait
        // or from spoiling the no-opener case.
        fs::remove(argumentFile());
        fs::remove(bin() / "xdg-open");
        if (c.openerStatus >= 0)
            installOpener(c.openerStatus);
        OpenWithShell(page);
        if (c.openerStatus >= 0) {
            waitForOpener();
            EXPECT_EQ(test::ReadAll(argumentFile()), "https://www.voorbeeld.test/Nieuws?a=b")
                << "the address reaches the opener as one argument";
        }
        // Status 0 must produce no message at all; every other case must produce exactly one.
        if (!c.told) {
            EXPECT_TRUE(presenter.messages().empty());
            continue;
        }
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_NE(presenter.last().text.find("geen webbrowser"), std::string::npos) << presenter.last().text;
        // The address stands on its own CRLF-delimited line, indented by two spaces, so it can be
        // copied.
        EXPECT_NE(presenter.last().text.find("\r\n  https://www.voorbeeld.test/Nieuws?a=b\r\n"),
                  std::string::npos)
            << presenter.last().text;
    }
}

TEST_F(DesktopOpenerTest, AMailLinkWithoutAMailProgramNamesTheAddressOnly)
{
    // The support address comes from this variable. It is removed again after the opener has run,
    // so later tests do not see it.
    setenv("ODAVO_SUPPORT_MAIL", "hulp@voorbeeld.test", 1);
    // Status 3 makes the opener fail, so one message naming only the address is expected.
    installOpener(3);
    ASSERT_TRUE(ComposeSupportMail());
    waitForOpener();
    unsetenv("ODAVO_SUPPORT_MAIL");
    ASSERT_EQ(presenter.messages().size(), 1u);
    const std::string& text = presenter.last().text;
    EXPECT_NE(text.find("e-mailprogramma"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n  hulp@voorbeeld.test\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("subject="), std::string::npos) << "the encoded subject and body are no use to copy";
}

} // namespace
} // namespace odavo
