/*
 * Builds a grid of tax inputs for a business vehicle and converts between those widgets and a
 * VehicleTaxForm made of strings. form() reads every field as text, and setForm() writes the
 * fields back and then refreshes the label under the first-admission date. That label is also
 * refreshed on each text change of the first-admission date, through the connection made in the
 * constructor. The zero-emission button fills the reduced percentage and cap for the year of that
 * date. focusField() moves the cursor to the widget that a TaxField names.
 */
#include "vehicles/tax_fields_panel.h"

#include "foundation/regional.h"
#include "ui/masked_date_edit.h"
#include "ui/qt_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace odavo {

namespace {

std::string stdText(const QString& text)
{
    return text.toStdString();
}

// An empty date field gives an empty string rather than its mask text, so a date that was never
// entered can be told apart from a typed one. form(), the zero-emission lookup and the fixed-until
// text all read the dates through this function.
std::string taxDateText(const MaskedDateEdit* field)
{
    return field->isEmptyDate() ? std::string() : stdText(field->maskedText());
}

}  // namespace

TaxFieldsPanel::TaxFieldsPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fraFiscaal"));
    auto* grid = new QGridLayout(this);
    // Column 2 holds the hints and the zero-emission button. Stretching only that column keeps the
    // captions and fields at their natural width.
    grid->setColumnStretch(2, 1);
    int row = 0;
    auto hint = [this](const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setWordWrap(true);
        return label;
    };
    // Each row puts the caption in column 0, the field in column 1 and an optional widget in
    // column 2. The buddy makes the caption's & mnemonic move focus to the field. row is captured
    // by reference, so each call advances the shared counter.
    auto addRow = [&](const char* caption, QWidget* field, QWidget* after = nullptr) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (after)
            grid->addWidget(after, row, 2);
        ++row;
    };
    auto makeEdit = [this](const char* name, int width) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(width);
        return edit;
    };
    auto makeDate = [this](const char* name) {
        // The mask takes the locale's date separator as it is read when the panel is built.
        auto* edit = new MaskedDateEdit(QString::fromStdString(LocaleDateSeparator()), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(90);
        return edit;
    };
    m_catalogueValue = makeEdit("txtCatalogueValue", 110);
    addRow("&Cataloguswaarde (EUR):", m_catalogueValue);
    m_additionRate = makeEdit("txtAdditionRate", 50);
    addRow("&Bijtelling (%):", m_additionRate);
    m_reducedRate = makeEdit("txtReducedRate", 50);
    addRow("&Verlaagde bijtelling (%):", m_reducedRate, hint("alleen zonder CO2-uitstoot"));
    m_reducedRateCap = makeEdit("txtReducedRateCap", 110);
    addRow("  tot cataloguswaarde (EUR):", m_reducedRateCap, hint("leeg: over de hele waarde"));
    m_firstAdmission = makeDate("mskFirstAdmission");
    auto* zeroEmission = new QPushButton(QStringLiteral("&Nul-emissie"), this);
    zeroEmission->setObjectName(QStringLiteral("cmdZeroEmission"));
    zeroEmission->setToolTip(QStringLiteral("Vult het verlaagde percentage en de grens in die gelden in het jaar van "
                                            "de eerste toelating"));
    // Because autoDefault is off, the button does not become the dialog's default when it takes
    // focus, so Enter does not press it.
    zeroEmission->setAutoDefault(false);
    zeroEmission->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addRow("Datum &eerste toelating:", m_firstAdmission, zeroEmission);
    m_fixedUntil = new QLabel(this);
    m_fixedUntil->setObjectName(QStringLiteral("lblRateFixedUntil"));
    // This label has no caption, spans columns 1 and 2 on its own row, and advances row by hand in
    // the same way addRow does.
    grid->addWidget(m_fixedUntil, row++, 1, 1, 2);
    m_availableFrom = makeDate("mskAvailableFrom");
    addRow("&Ter beschikking vanaf:", m_availableFrom, hint("leeg: de eerste registratie"));
    m_ownContribution = makeEdit("txtOwnContribution", 110);
    addRow("Eigen &bijdrage per jaar (EUR):", m_ownContribution);
    // A stretch row below the last field keeps the rows packed at the top when the panel is taller
    // than its content.
    grid->setRowStretch(row, 1);

    connect(m_firstAdmission, &QLineEdit::textChanged, this, &TaxFieldsPanel::updateFixedUntil);
    // The bool result is dropped here. When the date's year has no rates, the fields stay as they
    // were.
    connect(zeroEmission, &QPushButton::clicked, this, &TaxFieldsPanel::applyZeroEmissionRates);
}

VehicleTaxForm TaxFieldsPanel::form() const
{
    VehicleTaxForm f;
    // Values are passed on exactly as typed, without parsing.
    f.catalogueValue = stdText(m_catalogueValue->text());
    f.additionRate = stdText(m_additionRate->text());
    f.reducedRate = stdText(m_reducedRate->text());
    f.reducedRateCap = stdText(m_reducedRateCap->text());
    f.firstAdmission = taxDateText(m_firstAdmission);
    f.availableFrom = taxDateText(m_availableFrom);
    f.ownContribution = stdText(m_ownContribution->text());
    return f;
}

void TaxFieldsPanel::setForm(const VehicleTaxForm& f)
{
    m_catalogueValue->setText(QtText(f.catalogueValue));
    m_additionRate->setText(QtText(f.additionRate));
    m_reducedRate->setText(QtText(f.reducedRate));
    m_reducedRateCap->setText(QtText(f.reducedRateCap));
    m_firstAdmission->setMaskedText(QtText(f.firstAdmission));
    m_availableFrom->setMaskedText(QtText(f.availableFrom));
    m_ownContribution->setText(QtText(f.ownContribution));
    // Called explicitly, so the label matches the loaded date whether or not setMaskedText emits
    // textChanged.
    updateFixedUntil();
}

void TaxFieldsPanel::focusField(TaxField field)
{
    QWidget* target = nullptr;
    switch (field) {
    case TaxField::CatalogueValue: target = m_catalogueValue; break;
    case TaxField::AdditionRate: target = m_additionRate; break;
    case TaxField::ReducedRate: target = m_reducedRate; break;
    case TaxField::ReducedRateCap: target = m_reducedRateCap; break;
    case TaxField::FirstAdmission: target = m_firstAdmission; break;
    case TaxField::AvailableFrom: target = m_availableFrom; break;
    case TaxField::OwnContribution: target = m_ownContribution; break;
    // None, or any case that leaves target null, keeps the current focus.
    case TaxField::None: break;
    }
    if (target)
        target->setFocus();
}

bool TaxFieldsPanel::applyZeroEmissionRates()
{
    // The lookup receives the same text that form() would store, so an empty date reaches it as an
    // empty string.
    const std::optional<ZeroEmissionFormRates> rates = ZeroEmissionFormRatesFor(taxDateText(m_firstAdmission));
    if (!rates)
        return false;
    // Only the reduced percentage and its cap are overwritten; the normal addition rate is left
    // alone.
    m_reducedRate->setText(QtText(rates->reducedRate));
    m_reducedRateCap->setText(QtText(rates->reducedRateCap));
    return true;
}

void TaxFieldsPanel::updateFixedUntil()
{
    m_fixedUntil->setText(QtText(RateFixedUntilText(taxDateText(m_firstAdmission))));
}

}  // namespace odavo
