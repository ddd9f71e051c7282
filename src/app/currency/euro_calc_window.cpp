/*
 * Builds the modal euro calculator and the Ctrl+E shortcut that opens it from other windows. A
 * conversion reads one field's text and the checked currency, hands them to ConvertToEuro or
 * ConvertFromEuro, and writes both returned fields back. The chosen currency starts from the
 * stored value and is stored again when the dialog closes. For the shortcut, each window gets a
 * property flag and its own window-scoped QShortcut. One application-wide key filter, installed
 * once, stops focused fields in flagged windows from claiming Ctrl+E.
 */
#include "currency/euro_calc_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace odavo {

EuroCalcWindow::EuroCalcWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEuroCalc"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setModal(true);

    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("lblCurrencyLeft"));
    m_left = new QLineEdit(this);
    m_left->setObjectName(QStringLiteral("txtCurrencyLeft"));
    auto* rightLabel = new QLabel(QStringLiteral("EUR:"), this);
    rightLabel->setObjectName(QStringLiteral("lblCurrencyRight"));
    m_right = new QLineEdit(this);
    m_right->setObjectName(QStringLiteral("txtCurrencyRight"));
    // The dialog filters both fields so that eventFilter can turn Enter into a conversion in the
    // direction of the field it was pressed in.
    for (QLineEdit* field : {m_left, m_right}) {
        field->setAlignment(Qt::AlignRight);
        field->setMaxLength(40);
        field->installEventFilter(this);
    }
    auto* toEuroButton = new QPushButton(QStringLiteral("->"), this);
    toEuroButton->setObjectName(QStringLiteral("cmdCurrToEur"));
    auto* fromEuroButton = new QPushButton(QStringLiteral("<-"), this);
    fromEuroButton->setObjectName(QStringLiteral("cmdEurToCurr"));
    m_nlg = new QRadioButton(QStringLiteral("NLG <> EUR"), this);
    m_nlg->setObjectName(QStringLiteral("optNLG"));
    m_bef = new QRadioButton(QStringLiteral("BEF <> EUR"), this);
    m_bef->setObjectName(QStringLiteral("optBEF"));
    auto* close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    // No button becomes the auto default, so Enter in a field is never taken as a button press.
    for (QPushButton* b : {toEuroButton, fromEuroButton, close})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(m_leftLabel, 0, 0);
    grid->addWidget(m_left, 1, 0);
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(toEuroButton);
    arrows->addWidget(fromEuroButton);
    grid->addLayout(arrows, 0, 1, 2, 1);
    grid->addWidget(rightLabel, 0, 2);
    grid->addWidget(m_right, 1, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(m_nlg);
    options->addWidget(m_bef);
    options->addStretch();
    options->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(options);

    connect(toEuroButton, &QPushButton::clicked, this, &EuroCalcWindow::toEuro);
    connect(fromEuroButton, &QPushButton::clicked, this, &EuroCalcWindow::fromEuro);
    connect(close, &QPushButton::clicked, this, &EuroCalcWindow::reject);
    // Only m_bef is connected: the two radio buttons are exclusive, so switching to NLG also
    // toggles m_bef off, and one connection covers both directions.
    connect(m_bef, &QRadioButton::toggled, this,
            [this] { m_leftLabel->setText(QString::fromStdString(EuroCalcLeftLabel(currency()))); });

    (StoredCalculatorCurrency() == OldCurrency::BEF ? m_bef : m_nlg)->setChecked(true);
    // The label is set explicitly because checking m_nlg at start does not toggle m_bef, so the
    // toggled handler would not run.
    m_leftLabel->setText(QString::fromStdString(EuroCalcLeftLabel(currency())));
    // The window is fixed at its natural size, but at least 360 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
    m_left->setFocus();
}

// Any state other than BEF checked reads as NLG.
OldCurrency EuroCalcWindow::currency() const
{
    return m_bef->isChecked() ? OldCurrency::BEF : OldCurrency::NLG;
}

// Both fields are replaced by the conversion's result, so a conversion can also rewrite the field
// it read from.
void EuroCalcWindow::showFields(const EuroCalcFields& fields)
{
    m_left->setText(QString::fromStdString(fields.left));
    m_right->setText(QString::fromStdString(fields.right));
}

void EuroCalcWindow::toEuro()
{
    showFields(ConvertToEuro(m_left->text().toStdString(), currency()));
}

void EuroCalcWindow::fromEuro()
{
    showFields(ConvertFromEuro(m_right->text().toStdString(), currency()));
}

// Sluiten and Escape both end here, so the currency is stored before the dialog closes.
void EuroCalcWindow::reject()
{
    StoreCalculatorCurrency(currency());
    QDialog::reject();
}

bool EuroCalcWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in m_left converts to euros and Enter in m_right converts back. The key is
        // consumed, so the dialog does not handle Enter as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_left)
                toEuro();
            else if (watched == m_right)
                fromEuro();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OpenEuroCalculator(QWidget* parent)
{
    // Built on the stack: exec blocks until the dialog closes, and the window is destroyed on
    // return.
    EuroCalcWindow window(parent);
    window.exec();
}

namespace {

constexpr const char* kEuroShortcutProperty = "odavoEuroCalculatorKey";

bool isEuroCalculatorKey(const QKeyEvent* key)
{
    // KeypadModifier is masked off, so Ctrl+E matches with or without it. Any other added
    // modifier, such as Shift, makes it fail.
    return key->key() == Qt::Key_E && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Sees Ctrl+E before the field with the focus does: in a window with the
// calculator key the field may not claim it, so the window's shortcut runs.
class EuroCalculatorKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // ShortcutOverride lets a focused widget claim a key before shortcuts see it. Ignoring the
    // event and returning true means no widget claims Ctrl+E, so the window's QShortcut fires.
    // Non-widget objects, other keys and windows without the property all pass through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!isEuroCalculatorKey(key) || !window || !window->property(kEuroShortcutProperty).toBool())
            return false;
        key->ignore();
        return true;
    }
};

void installEuroCalculatorKeyFilter()
{
    // The QPointer resets to null if the filter is destroyed with its application object, so a
    // later call installs a fresh one. Nothing is installed while there is no application
    // instance.
    static QPointer<EuroCalculatorKeyFilter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new EuroCalculatorKeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

void AddEuroCalculatorShortcut(QWidget* window, std::function<void()> open)
{
    installEuroCalculatorKeyFilter();
    // The property marks this window for the global filter; only marked windows have Ctrl+E kept
    // from their fields.
    window->setProperty(kEuroShortcutProperty, true);
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+E")), window);
    // With WindowShortcut the key fires only while focus is inside this window, so windows that
    // each have their own shortcut do not compete.
    shortcut->setContext(Qt::WindowShortcut);
    // The callable is moved into the lambda. An empty callable makes Ctrl+E do nothing.
    QObject::connect(shortcut, &QShortcut::activated, window, [open = std::move(open)] {
        if (open)
            open();
    });
}

void AddEuroCalculatorShortcut(QWidget* window)
{
    // By default the shortcut opens the calculator with this window as its parent.
    AddEuroCalculatorShortcut(window, [window] { OpenEuroCalculator(window); });
}

}  // namespace odavo
