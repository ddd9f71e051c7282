#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <string_view>

namespace odavo {

// The picture of a toolbar button or menu entry by its icon name in the
// command table ("beheer", "brandstof", ...), drawn in code so the program
// needs no image files. An unknown or empty name gives a null icon.
QIcon CommandIcon(std::string_view name);

// The program's style: the platform's, with the pictures that every main
// window and document window asks of it at once drawn in code as well. Qt
// reads its own from image files, and reading the first image file loads
// every image plug-in (JPEG, GIF, ...) and their libraries into the program.
class StandardIconsStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace odavo
