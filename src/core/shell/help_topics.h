#pragma once

#include <span>
#include <string>
#include <string_view>

namespace odavo {

// The help pages are addressed by topic number, as the windows and messages
// ask for them. Every number the program can ask for has a page; a number
// without one opens the contents.
struct HelpTopic {
    int number;
    std::string_view title;    // the page's heading and its line in the contents
    std::string_view windows;  // window names (objectName) whose Help opens it, blank-separated
};

inline constexpr int kHelpContentsTopic = 1000;
inline constexpr int kHelpSupportTopic = 9998;
inline constexpr int kHelpTemplatesTopic = 9990;

// Every topic with a page, contents first.
std::span<const HelpTopic> HelpTopics();
const HelpTopic* FindHelpTopic(int number);

// The page file of a topic inside the compiled help ("t1000.html"); the
// contents page for a number without a page (also 0 and negatives).
std::string HelpPageFile(int number);

// The topic a window's Help opens, by its window name; the contents for a
// window without a page of its own.
int HelpTopicForWindow(std::string_view windowName);

// The report window's topic by the caption of its selected tab: "Brandstof"
// 5011 ... "Totalen" 5016; any other caption 5011.
int ReportTabHelpTopic(std::string_view tabCaption);

// The compiled help the program looks for, and the message when it is not
// there: `lookedFor` is the full path that was tried ("" when nothing was
// found at start-up), `programFolder` where the user may put it.
inline constexpr const char* kHelpFileName = "odavo.qch";
std::string MissingHelpMessage(const std::string& lookedFor, const std::string& programFolder);

// The help file is there but cannot be opened: Qt's SQLite driver, which the
// help needs for its collection, is not installed; or another `reason`.
inline constexpr const char* kHelpDatabaseDriverPackage = "libqt6sql6-sqlite";
std::string HelpDatabaseDriverMissingMessage(const std::string& helpFile);
std::string HelpCannotOpenMessage(const std::string& helpFile, const std::string& reason);

// The help runs as a program of its own; the message when it cannot be
// started from `program`.
inline constexpr const char* kHelpProgramName = "odavo-help";
std::string HelpProgramMissingMessage(const std::string& program);

}  // namespace odavo
