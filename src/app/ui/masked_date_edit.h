#pragma once

#include <QLineEdit>
#include <QString>

namespace odavo {

// The designed date mask "##" + sep + "##" + sep + "##" and the text of an
// empty masked field "__" + sep + "__" + sep + "__".
QString DateInputMask(const QString& separator);
QString EmptyDateText(const QString& separator);

// A masked date field: three two-digit parts with the locale's date
// separator between them. Digits only; "_" marks a place not yet typed.
// Reading: maskedText() is the text with its placeholders, as the date
// checks expect it; a field showing EmptyDateText counts as empty.
class MaskedDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedDateEdit(const QString& separator = QStringLiteral("/"), QWidget* parent = nullptr);
    explicit MaskedDateEdit(QWidget* parent);

    const QString& separator() const { return m_separator; }
    QString dateMask() const { return DateInputMask(m_separator); }
    QString emptyText() const { return EmptyDateText(m_separator); }

    // The shown text, "__/__/__" when nothing was typed. Without the mask
    // (see setMaskActive) the plain text.
    QString maskedText() const;
    bool isEmptyDate() const;

    // Puts a display text in the field; "" or the empty text clears it.
    void setMaskedText(const QString& text);
    void clearDate();

    // Some windows show a marker such as "------" in a date field until it
    // receives the focus; they switch the mask off for it and on again.
    void setMaskActive(bool active);
    bool isMaskActive() const { return m_maskActive; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QString m_separator;
    bool m_maskActive = true;
};

}  // namespace odavo
