/*
 * Checks the text shortening that fits a path or plain text into a given number of characters, and
 * the label helper that shows the short form with the full text as its tooltip. The table test
 * pairs an input, a width and a mode with the exact result expected. The Unicode test does not
 * compare exact strings. Instead it tries every width from 0 to 50 and checks two rules on each
 * result, using codePoints as the character count.
 */
#include "ui/path_label.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace odavo {
namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. For example,
// the two bytes of É count once, so widths are compared in characters, not bytes.
int codePoints(const std::string& s)
{
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

struct ShortenCase {
    const char* text;
    int width;
    bool pathMode;
    const char* expected;
};

TEST(ShortenPathForDisplay, Cases)
{
    // Path mode keeps a leading segment when room allows, plus as many trailing segments as fit
    // after .../. At width 30 the 42-character path gives the 25-character
    // /home/.../Voertuigen/Golf, because adding Odavo/ would make 31; at width 35 those 31
    // characters fit. Widths below three give only dots, and width 0 or an empty input gives an
    // empty string.
    const ShortenCase cases[] = {
        {"/home/jan/Golf", 20, true, "/home/jan/Golf"},
        {"/home/jan/Golf", 14, true, "/home/jan/Golf"},
        {"/home/jan/Documenten/Odavo/Voertuigen/Golf", 30, true, "/home/.../Voertuigen/Golf"},
        {"/home/jan/Documenten/Odavo/Voertuigen/Golf", 35, true, "/home/.../Odavo/Voertuigen/Golf"},
        {"/home/jan/abcdefghijklmnop", 20, true, ".../abcdefghijklmnop"},
        {"/a/abcdefghijklmnopqrstuvwxyz", 10, true, "...tuvwxyz"},
        {"C:\\Data\\Odavo\\Voertuigen\\Golf", 20, true, "C:\\...\\Golf"},
        {"relatief/pad/naar/een/map", 18, true, "relatief/.../map"},
        {"Hier is een lange tekst", 10, false, "Hier is..."},
        {"/home/jan/Documenten", 10, false, "/home/j..."},
        {"/home/jan/Documenten", 3, true, "..."},
        {"/home/jan/Documenten", 2, true, ".."},
        {"/home/jan/Documenten", 0, false, ""},
        {"", 5, true, ""},
    };
    for (const ShortenCase& c : cases)
        EXPECT_EQ(ShortenPathForDisplay(c.text, c.width, c.pathMode), c.expected)
            << c.text << " width " << c.width;
}

TEST(ShortenPathForDisplay, CountsCharactersNotBytesAndNeverSplitsOne)
{
    EXPECT_EQ(ShortenPathForDisplay("Één twee drie vier", 8, false), "Één t...");
    EXPECT_EQ(ShortenPathForDisplay("/home/José/Ééné", 15, true), "/home/José/Ééné");
    const std::string path = "/home/José/Documenten/Ééntje/Ölkännchen/Citroën";
    // Tries each width in both modes, so the cut falls at every position along the path.
    for (int width = 0; width <= 50; ++width) {
        for (bool pathMode : {true, false}) {
            const std::string s = ShortenPathForDisplay(path, width, pathMode);
            EXPECT_LE(codePoints(s), width) << width;
            // Every multi-byte sequence is whole: no lead byte at the end.
            if (!s.empty()) {
                // Every non-ASCII character in this path is a two-byte sequence. A last byte below
                // 0xC0 is therefore enough to show that no character was split at the end.
                EXPECT_LT(static_cast<unsigned char>(s.back()), 0xC0) << width;
            }
        }
    }
}

TEST(ShowPathInLabel, ShortTextFullPathInTheToolTip)
{
    QLabel label;
    ShowPathInLabel(&label, QStringLiteral("/home/jan/Documenten/Odavo/Voertuigen/Golf"), 30);
    EXPECT_EQ(label.text(), QStringLiteral("/home/.../Voertuigen/Golf"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("/home/jan/Documenten/Odavo/Voertuigen/Golf"));
    // A null label must be accepted without effect; the test only requires the call to return.
    ShowPathInLabel(nullptr, QStringLiteral("/x"), 3);  // harmless
}

}  // namespace
}  // namespace odavo
