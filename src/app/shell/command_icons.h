#pragma once

#include <QIcon>

#include <string_view>

namespace odavo {

// The picture of a toolbar button or menu entry by its icon name in the
// command table ("beheer", "brandstof", ...), drawn in code so the program
// needs no image files. An unknown or empty name gives a null icon.
QIcon CommandIcon(std::string_view name);

}  // namespace odavo
