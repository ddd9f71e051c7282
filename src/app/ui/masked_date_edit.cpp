/*
 * A line edit for a two-digit day, month and year joined by a separator, entered through a Qt
 * input mask that can be switched off. maskedText, isEmptyDate and setMaskedText treat the
 * all-blank mask text and an empty text as the same empty date, so callers see one value either
 * way.
 */
#include "ui/masked_date_edit.h"

#include "foundation/regional.h"

#include <QTimer>

namespace odavo {
namespace {

// Characters with a meaning in a QLineEdit input mask; a separator that contains one is escaped so
// it stays literal.
const QString kMaskMeta = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\;");

// The separator as literal characters of a QLineEdit input mask.
QString literalInMask(const QString& separator)
{
    QString out;
    for (QChar c : separator) {
        if (kMaskMeta.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString qtMask(const QString& separator)
{
    const QString sep = literalInMask(separator);
    // Example: the separator "-" gives "99-99-99;_", which is six required digits with '_' shown
    // for blanks.
    return QStringLiteral("99") + sep + QStringLiteral("99") + sep + QStringLiteral("99;_");
}

}  // namespace

// An empty separator falls back to '/', so the mask always has a literal between the digit pairs.
MaskedDateEdit::MaskedDateEdit(const QString& separator, QWidget* parent)
    : QLineEdit(parent)
    , m_separator(separator.isEmpty() ? QStringLiteral("/") : separator)
{
    setInputMask(qtMask(m_separator));
}

MaskedDateEdit::MaskedDateEdit(QWidget* parent)
    : MaskedDateEdit(QString::fromStdString(LocaleDateSeparator()), parent)
{
}

QString MaskedDateEdit::dateMask() const
{
    return QStringLiteral("##") + m_separator + QStringLiteral("##") + m_separator + QStringLiteral("##");
}

QString MaskedDateEdit::emptyText() const
{
    return QStringLiteral("__") + m_separator + QStringLiteral("__") + m_separator + QStringLiteral("__");
}

QString MaskedDateEdit::maskedText() const
{
    // Under a mask, text() drops the blanks while displayText keeps them, so an empty field reads
    // as emptyText().
    return m_maskActive ? displayText() : text();
}

bool MaskedDateEdit::isEmptyDate() const
{
    const QString shown = maskedText();
    return shown.isEmpty() || shown == emptyText();
}

void MaskedDateEdit::setMaskedText(const QString& text)
{
    if (text.isEmpty() || text == emptyText())
        clearDate();
    else
        setText(text);
}

void MaskedDateEdit::clearDate()
{
    clear();
    if (m_maskActive)
        setCursorPosition(0);
}

void MaskedDateEdit::setMaskActive(bool active)
{
    // Switching clears the field, because text entered under one mask need not fit the other.
    if (active == m_maskActive)
        return;
    m_maskActive = active;
    clear();
    setInputMask(active ? qtMask(m_separator) : QString());
}

void MaskedDateEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Typing into an empty field starts at the first place, wherever the
    // click that gave the focus landed (the click moves the cursor after
    // this event, hence the deferral).
    if (m_maskActive && isEmptyDate())
        QTimer::singleShot(0, this, [this] {
            // Checked again because the field may have been filled before the deferred call runs.
            if (isEmptyDate())
                setCursorPosition(0);
        });
}

}  // namespace odavo
