#pragma once

#include "currency/euro_calculator.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace odavo {

// The euro calculator `frmEuroCalc`: `txtCurrencyLeft` (NLG or BEF) and
// `txtCurrencyRight` (EUR), "->" `cmdCurrToEur` and "<-" `cmdEurToCurr`
// (Enter in a field does the same), the options `optNLG` "NLG <> EUR" and
// `optBEF` "BEF <> EUR", and `cmdClose` "Sluiten" (Escape too), which
// stores the option.
class EuroCalcWindow : public QDialog {
    Q_OBJECT
public:
    explicit EuroCalcWindow(QWidget* parent = nullptr);

    OldCurrency currency() const;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toEuro();
    void fromEuro();
    void showFields(const EuroCalcFields& fields);

    QLabel* m_leftLabel = nullptr;
    QLineEdit* m_left = nullptr;
    QLineEdit* m_right = nullptr;
    QRadioButton* m_nlg = nullptr;
    QRadioButton* m_bef = nullptr;
};

// Opens the calculator modally on top of `parent`.
void OpenEuroCalculator(QWidget* parent);

// Ctrl+E in `window` (an entry window, the options or the report window)
// opens the calculator on top of it, or runs `open`. One line per window.
// It works from every field of the window: a field that would take Ctrl+E
// for itself (a line edit moves to the end of the line under the X11 key
// scheme) lets it through to the window.
void AddEuroCalculatorShortcut(QWidget* window);
void AddEuroCalculatorShortcut(QWidget* window, std::function<void()> open);

}  // namespace odavo
