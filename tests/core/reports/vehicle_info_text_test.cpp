/*
 * Tests the vehicle information text. WriteVehicleInfoFile writes CP1252 lines ended by CR LF,
 * which Lines splits and decodes before the layout is compared line by line.
 * ComposeVehicleInfoText is checked for notes files that are missing or hold unprintable
 * characters. NotesLines is checked for how notes are broken at a width. Each test creates a
 * TestEnvironment and a ScriptedPresenter, whose recorded messages show which warnings the code
 * raised.
 */
#include "reports/vehicle_info_text.h"

#include "foundation/cp1252.h"
#include "scripted_presenter.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// Fixed input for the tests; each test takes its own copy and changes only the fields it needs.
// The name is lower case and the wheelbase a single space, so the first test can show the name
// capitalised and the blank value printed as nothing.
VehicleInfoSource Source()
{
    VehicleInfoSource s;
    s.vehicleName = "golf";
    s.form.description = "Golf van Jan";
    s.form.owner = "Jan";
    s.form.licencePlate = "12-AB-34";
    s.form.idNumber = "WVWZZZ1JZ3W386752";
    s.form.emptyMass = "1200";
    s.form.wheelbase = " ";
    s.form.fuel = kFuelPetrol;
    return s;
}

// Splits the output at each CR LF and decodes every line from CP1252 to UTF-8, so lines can be
// compared with the literals. Bytes after the last CR LF are not returned; the check below fails
// the test for such a tail. Empty input gives no lines and passes the check.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(Cp1252ToUtf8(bytes.substr(start, end - start)));
    EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
    return lines;
}

TEST(VehicleInfoText, FileOutputHasMarginZeroAndEightyCharacters)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    VehicleInfoSource s = Source();
    s.form.notesText = "Eerste regel\nTweede regel\r\n" + std::string(79, 'x') + "\nEinde";
    const fs::path out = env.root() / "info.txt";
    // Old content is written first, so the test shows the file is replaced: the first line must be
    // empty, not the old text.
    test::WriteAll(out, "oud");
    ASSERT_TRUE(WriteVehicleInfoFile(out, s, VehicleInfoSelection::Both));
    const std::vector<std::string> lines = Lines(test::ReadAll(out));
    // Checked before any index below is read, so a short file fails here instead of reading past
    // the end.
    ASSERT_GE(lines.size(), 40u);
    EXPECT_EQ(lines[0], "");
    // The title (19 characters), 51 spaces and the 10-character name fill exactly 80 columns,
    // starting at column zero.
    EXPECT_EQ(lines[1], "Voertuig informatie" + std::string(51, ' ') + "Odavo Lite");
    EXPECT_EQ(lines[2], std::string(80, '_'));
    EXPECT_EQ(lines[4], "Voertuig naam               : Golf");
    // The expected value is the last four characters of the identification number set in Source.
    EXPECT_EQ(lines[13], "Meldcode                    : 6752");
    EXPECT_EQ(lines[18], "Massa ledig voertuig        : 1200 kg");
    // Source sets the wheelbase to one space, yet only the single space of ': ' ends the line, so
    // the blank value does not show.
    EXPECT_EQ(lines[24], "Wielbasis                   : ");
    EXPECT_EQ(lines[21], "Brandstof                   : " + FuelLabelsFor(kFuelPetrol).fuel);
    // Both sections: the notes title after four empty lines, without the product name.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 28, lines.begin() + 33),
              (std::vector<std::string>{"", "", "", "", "Voertuig notities"}));
    // Line feeds alone end lines too, and nothing after them is lost; a line
    // of W - 1 characters followed by a break gives an empty line.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 35, lines.end()),
              (std::vector<std::string>{"Eerste regel", "Tweede regel", std::string(79, 'x'), "", "Einde"}));
    // Plain notes raise no warning.
    EXPECT_TRUE(presenter.messages().empty());
}

// A path spelled with a '.' component still names the notes file, so the write is refused. The
// notes keep their content, and the one message names the notes path as given in the form, not the
// output path.
TEST(VehicleInfoText, NotesFileThatIsTheOutputIsRefusedBeforeEitherIsTouched)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    const fs::path notes = env.root() / "notities.txt";
    test::WriteAll(notes, "Mijn notities\r\n");
    VehicleInfoSource s = Source();
    s.form.notesFromFile = true;
    s.form.notesFile = notes.string();
    const fs::path sameFile = env.root() / "." / "notities.txt";
    EXPECT_FALSE(WriteVehicleInfoFile(sameFile, s, VehicleInfoSelection::Notes));
    EXPECT_EQ(test::ReadAll(notes), "Mijn notities\r\n");
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].text,
              "Het door u opgegeven bestand met notities: " + notes.string() +
                  " is gelijk aan het bestand waar naartoe afgedrukt moet worden. Het afdrukken is geannuleerd.");
}

TEST(VehicleInfoText, NotesFilesThatCannotBePrintedAreNamed)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    struct Case {
        std::string content;  // "" : the file is missing
        std::string message, line;
    };
    // Each case pairs the message shown to the user with the last line of the section. A tab
    // counts as a character that cannot be printed, and empty content makes the loop leave the
    // file absent.
    const Case cases[] = {
        {"a\tb\r\n", " bevat tekens die niet afgedrukt kunnen worden.\r\nHet bestand wordt daarom niet afgedrukt.",
         " kan niet worden afgedrukt."},
        {"", " is niet gevonden en wordt niet afgedrukt.", " is niet gevonden."},
    };
    for (const Case& c : cases) {
        // Clears the messages of the previous case, so the count below is per case.
        presenter.clear();
        const fs::path notes = env.root() / "notes.txt";
        // Removes the file of the previous case; in the missing-file case nothing is written back.
        fs::remove(notes);
        if (!c.content.empty())
            test::WriteAll(notes, c.content);
        VehicleInfoSource s = Source();
        s.form.notesFromFile = true;
        s.form.notesFile = notes.string();
        // With true the section is kept: its last two lines name the file and give the reason, and
        // one message is raised.
        const VehicleInfoText file = ComposeVehicleInfoText(s, VehicleInfoSelection::Notes, {0, 80}, true);
        ASSERT_EQ(file.sections.size(), 1u);
        EXPECT_EQ(file.sections[0].back(), c.line);
        EXPECT_EQ(file.sections[0][file.sections[0].size() - 2], "Bestand: " + notes.string());
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.messages()[0].text, "Het door u opgegeven bestand met notities: " + notes.string() + c.message);
        // The printer gets nothing of the section.
        EXPECT_TRUE(ComposeVehicleInfoText(s, VehicleInfoSelection::Notes, {9, 80}, false).sections.empty());
    }
}

TEST(VehicleInfoText, NotesFileLinesAreAtMostTheWidth)
{
    // Traced at width 3: 'abcdef' is cut into 'abc' and 'def', and its CR LF is followed by an
    // empty line. A lone CR ends 'gh', a lone LF ends 'ij', the next LF gives an empty line, and
    // the final 'k' is kept without a break.
    EXPECT_EQ(NotesLines("abcdef\r\ngh\rij\n\nk", 3),
              (std::vector<std::string>{"abc", "def", "", "gh", "ij", "", "k"}));
    // Empty notes give no lines at all, not one empty line.
    EXPECT_TRUE(NotesLines("", 80).empty());
}

}  // namespace
}  // namespace odavo
