#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Fixed-width text for printing and for text files. Texts are UTF-8 inside
// the program; widths count characters, not bytes.

// The left margin M (spaces) and the characters per line W of one output.
struct TextLayout {
    int margin = 0;
    int width = 80;
};

// The layout of a report: file output reads LeftMarginFile (0..20, else 0)
// and CharsPerLineFile (74..1000, else 80); printer output reads the margin
// and width of its orientation (margin 2..20, else 4 landscape / 9 portrait,
// which is then stored; width 66..`maxPrinterWidth`, else 80).
TextLayout ResolveTextLayout(bool toFile, bool landscape, int maxPrinterWidth = 200);

// n spaces (none for n below 1).
std::string Sp(int n);
// `text` right-aligned in n characters; a longer text keeps its last n.
std::string Right(std::string_view text, int n);
// `text` left-aligned in n characters; a longer text keeps its first n.
std::string Left(std::string_view text, int n);
// The same, added to the end of `line`.
void AppendRight(std::string& line, std::string_view text, int n);
void AppendLeft(std::string& line, std::string_view text, int n);
// The first n characters of `text`, not filled up.
std::string Cut(std::string_view text, int n);

// The first line of a report or printout: the title, followed by spaces and
// "Odavo Lite" at the right end of the line when the title is shorter than
// W - 14 characters.
std::string TitleLine(const TextLayout& layout, std::string_view title);

// The lines as Windows-1252 bytes, each ended by CR LF.
std::string TextFileBytes(const std::vector<std::string>& lines);
// One UTF-8 line added to such bytes.
void AppendTextFileLine(std::string& bytes, std::string_view line);

// Writes `lines` to `path` through a temporary file in the same folder that
// replaces `path` only when complete; a failure leaves an existing file as it
// was. Text output can be made again, so it is not flushed to the disk. On
// failure `errorNumber` is the system's error number (never 0).
bool ReplaceTextFile(const std::string& path, const std::vector<std::string>& lines, int& errorNumber);
// The same with the file's bytes made already.
bool ReplaceTextFileBytes(const std::string& path, std::string_view bytes, int& errorNumber);

// The message shown when an output file cannot be replaced, without and with
// the number of the error.
std::string OverwriteMessage(const std::string& path);
std::string OverwriteMessage(const std::string& path, int errorNumber);

}  // namespace odavo
