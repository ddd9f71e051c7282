#pragma once

// Typing into a window's fields as a user does, for the window tests.

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace odavo::test {

// Types `text` into the field `name` of `window`: into the line of a combo
// box, and from the start of a line edit, so that a mask fills from its
// first place.
inline void TypeInto(QWidget& window, const char* name, const QString& text)
{
    QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        w = combo->lineEdit();
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setCursorPosition(0);
    QTest::keyClicks(w, text);
}

}  // namespace odavo::test
