#include "ui/path_label.h"

#include <QLabel>
#include <QString>

#include <algorithm>
#include <vector>

namespace odavo {
namespace {

const std::string kEllipsis = "...";

// Byte offsets where the code points of a UTF-8 text start, plus the end.
std::vector<std::size_t> codePointStarts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

}  // namespace

std::string ShortenPathForDisplay(const std::string& text, int width, bool pathMode)
{
    const std::vector<std::size_t> starts = codePointStarts(text);
    const int length = static_cast<int>(starts.size()) - 1;
    if (length <= width)
        return text;
    if (width <= static_cast<int>(kEllipsis.size()))
        return kEllipsis.substr(0, static_cast<std::size_t>(std::max(width, 0)));

    const int room = width - static_cast<int>(kEllipsis.size());
    if (!pathMode)
        return text.substr(0, starts[static_cast<std::size_t>(room)]) + kEllipsis;

    // Index (in code points) of every separator.
    std::vector<int> separators;
    for (int i = 0; i < length; ++i) {
        if (isSeparator(text[starts[static_cast<std::size_t>(i)]]))
            separators.push_back(i);
    }
    auto piece = [&](int from, int to) {
        return text.substr(starts[static_cast<std::size_t>(from)],
                           starts[static_cast<std::size_t>(to)] - starts[static_cast<std::size_t>(from)]);
    };

    // The head runs to the separator after the first folder ("/home/", "C:\").
    int headEnd = 0;
    for (int s : separators) {
        if (s > 0) {
            headEnd = s + 1;
            break;
        }
    }
    // The longest tail that starts at a separator and fits beside the head;
    // without the head when it does not fit.
    for (int head : {headEnd, 0}) {
        for (int s : separators) {
            if (s < head)
                continue;
            if (head + static_cast<int>(kEllipsis.size()) + (length - s) <= width)
                return piece(0, head) + kEllipsis + piece(s, length);
        }
    }
    return kEllipsis + piece(length - room, length);
}

void ShowPathInLabel(QLabel* label, const QString& path, int width, bool pathMode)
{
    if (!label)
        return;
    label->setText(QString::fromStdString(ShortenPathForDisplay(path.toStdString(), width, pathMode)));
    label->setToolTip(path);
}

}  // namespace odavo
