#include "ui/own_modules.h"

#include "test_env.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// The modules this build made are found and do their work.
TEST(OwnModulesTest, PrintingMakesAPdfThroughItsModule)
{
    test::TestEnvironment env;
    const PrintingModule* printing = Printing();
    ASSERT_NE(printing, nullptr);
    EXPECT_EQ(Printing(), printing) << "loaded once";
    const fs::path pdf = env.root() / "uit.pdf";
    const std::shared_ptr<QPrinter> printer = printing->makePrinter({}, QString::fromStdString(pdf.string()));
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printing->printsToPdf(*printer));
    EXPECT_EQ(printing->outputFileName(*printer).toStdString(), pdf.string());
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printing->paintDevice(*printer)));
    painter.drawText(100, 100, QStringLiteral("Odavo Lite"));
    ASSERT_TRUE(painter.end());
    EXPECT_EQ(test::ReadAll(pdf).rfind("%PDF", 0), 0u);
}

TEST(OwnModulesTest, NetworkingLoads)
{
    test::TestEnvironment env;
    EXPECT_NE(Networking(), nullptr);
}

// A module that is not there gives nothing, and the log says which and why.
TEST(OwnModulesTest, AMissingModuleGivesNothingAndALogLine)
{
    test::TestEnvironment env;
    EXPECT_EQ(LoadOwnModule("libodavo-ontbreekt.so"), nullptr);
    EXPECT_NE(test::ReadAll(env.programFolder() / "logfile.txt")
                  .find("Onderdeel libodavo-ontbreekt.so kon niet worden geladen (niet gevonden)."),
              std::string::npos);
}

}  // namespace
}  // namespace odavo
