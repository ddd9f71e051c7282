#pragma once

#include "ui/masked_date_edit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

namespace odavo {

// Which field of a window holds which member of its input value, said once:
// read() gathers the value for the core checks, write() shows a loaded one.
// Members a window fills in otherwise (a choice of two frames) are read
// through a function and shown by the window itself.
template <class Input>
class InputBinding {
public:
    InputBinding& text(QLineEdit* field, std::string Input::*member)
    {
        if (auto* date = qobject_cast<MaskedDateEdit*>(field))
            return add([date, member](Input& in) { in.*member = date->maskedText().toStdString(); },
                       [date, member](const Input& in) { date->setMaskedText(QString::fromStdString(in.*member)); });
        return add([field, member](Input& in) { in.*member = field->text().toStdString(); },
                   [field, member](const Input& in) { field->setText(QString::fromStdString(in.*member)); });
    }
    InputBinding& text(QComboBox* field, std::string Input::*member)
    {
        return add([field, member](Input& in) { in.*member = field->currentText().toStdString(); },
                   [field, member](const Input& in) { field->setEditText(QString::fromStdString(in.*member)); });
    }
    InputBinding& check(QAbstractButton* field, bool Input::*member)
    {
        return add([field, member](Input& in) { in.*member = field->isChecked(); },
                   [field, member](const Input& in) { field->setChecked(in.*member); });
    }
    InputBinding& value(bool Input::*member, std::function<bool()> read)
    {
        return add([member, read = std::move(read)](Input& in) { in.*member = read(); }, {});
    }

    Input read() const
    {
        Input in;
        for (const Entry& e : m_entries)
            e.read(in);
        return in;
    }
    void write(const Input& in) const
    {
        for (const Entry& e : m_entries)
            if (e.write)
                e.write(in);
    }

private:
    struct Entry {
        std::function<void(Input&)> read;
        std::function<void(const Input&)> write;
    };
    InputBinding& add(std::function<void(Input&)> read, std::function<void(const Input&)> write)
    {
        m_entries.push_back({std::move(read), std::move(write)});
        return *this;
    }

    std::vector<Entry> m_entries;
};

}  // namespace odavo
