#pragma once

#include "entry/cost_entry_common.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace odavo {

class MaskedDateEdit;

// What the cost entry windows share: the explanation header, rows of a label
// and a field, the OK / Annuleren row, Enter moving to the next field, Escape
// cancelling, Ctrl+E for the euro calculator, the caller handling and the
// follow-up after a save. Each window adds its fields and calls its own
// Save…Entry.
class CostEntryDialog : public QDialog {
    Q_OBJECT
public:
    // Who opened the window: "Odavo" (the main window), "repserv" or
    // "ReportServer" (the report window), "Modify"; "Any" when not set.
    void SetCallerID(const QString& id) { m_caller = id; }
    const QString& caller() const { return m_caller; }
    bool isModifying() const { return m_mode.modify; }

    // The period the report window shows, for the notice after a new entry.
    void setShownReportPeriod(ShownReportPeriod period) { m_period = std::move(period); }

    // Follow-up work: the main window's menu refresh (after a new entry from
    // the main window, and after Cancel), the report window's rebuild (after a
    // save when opened from the report window), the euro calculator of Ctrl+E.
    void setMenuRefresh(std::function<void()> refresh) { m_menuRefresh = std::move(refresh); }
    void setReportRebuild(std::function<void()> rebuild) { m_reportRebuild = std::move(rebuild); }
    void setEuroCalculator(std::function<void()> open) { m_euroCalculator = std::move(open); }

    const CostEntryContext& context() const { return m_context; }
    const CostEntryOutcome& lastOutcome() const { return m_outcome; }

    void reject() override;

protected:
    CostEntryDialog(CostEntryContext context, const QString& objectName, const QString& caption, int widthTwips,
                    QWidget* parent);

    // The white header with icon, title and explanation; it grows to hold the
    // longer of the two explanations (new and change) and the rows move down with it.
    void buildHeader(const QString& header, const QString& explanation, const QString& changeExplanation);
    void setHeader(const QString& header, const QString& explanation);

    int rowTop(int row) const;
    QLabel* rowLabel(const char* name, const QString& caption, int row, int left = -1);
    QLineEdit* rowField(const char* name, int row, int widthTwips, int left = -1);
    MaskedDateEdit* rowDate(const char* name, int row, int left = -1);
    // An editable combination box filled with a recently used list of the vehicle.
    QComboBox* rowCombo(const char* name, int row, int widthTwips, int maxLength, const char* recentList);
    // The frames "Zakelijk" (`optZP`) and, with `withIncome`, expense or
    // income (`optUitgavenInkomsten`) from `top`; for a vehicle without
    // business use they are hidden and nothing is selected, so a change keeps
    // what its record holds. Returns the bottom of what is shown.
    int addBusinessChoices(int top, bool withIncome);
    // Selects the choices of a record being changed.
    void showBusinessChoices(bool business, bool income);
    bool businessChosen() const;
    bool incomeChosen() const;
    // Sizes the window to its content and adds the bottom lines and buttons.
    void finishLayout(int contentBottomTwips);

    // Enter in one of these moves to the next (the last goes to the first
    // enabled one); Enter on a button presses it.
    void setEnterOrder(std::vector<QWidget*> order);
    // The window calls this after every change of a field OK depends on.
    void setOkEnabled(bool enabled);

    // What the subclass answers.
    virtual CostEntryOutcome runSave() = 0;
    virtual QWidget* fieldWidget(CostField field) const = 0;
    // Texts the checks put back into the fields.
    virtual void applyTexts(const CostEntryOutcome& outcome) = 0;
    // A date field lost the focus (fill it in when empty).
    virtual void dateLeft(MaskedDateEdit*) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

    void setMode(CostEntryMode mode) { m_mode = std::move(mode); }
    const CostEntryMode& mode() const { return m_mode; }
    const ShownReportPeriod& shownPeriod() const { return m_period; }
    // Puts a date into a date field as display text.
    void setDate(MaskedDateEdit* field, const DateRecord& date);
    // An empty date field of a period that loses the focus: today for the
    // first day, 31 December of this year for the last.
    void fillEmptyPeriodDate(MaskedDateEdit* field, bool firstDay);

    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;

private:
    QGroupBox* optionPair(const char* frameName, const QString& heading, const char* firstName, const QString& first,
                          const char* secondName, const QString& second, int top, QRadioButton** firstOut,
                          QRadioButton** secondOut);

    void save();

    CostEntryContext m_context;
    CostEntryMode m_mode;
    ShownReportPeriod m_period;
    CostEntryOutcome m_outcome;
    QString m_caller = QStringLiteral("Any");
    int m_widthTwips = 0;
    int m_headerExtraTwips = 0;
    std::vector<QWidget*> m_enterOrder;
    std::vector<MaskedDateEdit*> m_dates;
    std::function<void()> m_menuRefresh;
    std::function<void()> m_reportRebuild;
    std::function<void()> m_euroCalculator;
    QLabel* m_header = nullptr;
    QLabel* m_explanation = nullptr;
    QRadioButton* m_private = nullptr;
    QRadioButton* m_business = nullptr;
    QRadioButton* m_expense = nullptr;
    QRadioButton* m_income = nullptr;
};

QString ToQString(const std::string& text);
std::string ToStdString(const QString& text);

}  // namespace odavo
