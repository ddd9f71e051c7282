#pragma once

#include <string>

class QLabel;
class QString;

namespace odavo {

// Shortens a text with "..." to at most `width` characters (UTF-8 code
// points; labels show it in a fixed-pitch font, so characters are the
// measure). In path mode a middle part of the path gives way: the first
// folder and as much of the end as fits stay, cut at folder separators
// ("/home/.../2004/brandstof.ovf"); when even the last part is too long its
// end stays. Otherwise the end is cut. Pure: no Qt.
std::string ShortenPathForDisplay(const std::string& text, int width, bool pathMode);

// Shows a path shortened to `width` characters in a label, the full path in
// its tool tip.
void ShowPathInLabel(QLabel* label, const QString& path, int width, bool pathMode = true);

}  // namespace odavo
