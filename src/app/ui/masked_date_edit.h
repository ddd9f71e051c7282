#pragma once

#include <QLineEdit>
#include <QString>

namespace odavo {

// A masked date field: three two-digit parts with the date separator between
// them (the locale's, see foundation/regional.h, unless one is given). Digits
// only; "_" marks a place not yet typed. maskedText() is the text with its
// placeholders, as the date checks expect it; a field showing the empty text
// "__" + sep + "__" + sep + "__" counts as empty.
class MaskedDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedDateEdit(QWidget* parent = nullptr);
    explicit MaskedDateEdit(const QString& separator, QWidget* parent = nullptr);

    const QString& separator() const { return m_separator; }
    // "##" + sep + "##" + sep + "##" and "__" + sep + "__" + sep + "__".
    QString dateMask() const;
    QString emptyText() const;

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
