#pragma once

#include <QString>

#include <string_view>

namespace odavo {

// A text of the core (always UTF-8) as Qt shows it.
inline QString QtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace odavo
