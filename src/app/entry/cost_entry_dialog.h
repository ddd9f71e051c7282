#pragma once

#include "entry/cost_entry_common.h"
#include "entry/entry_dialog.h"
#include "ui/input_binding.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace odavo {

class MaskedDateEdit;

// What the cost entry windows share beyond EntryDialog: fields made with the
// check that can send the focus to them and what an empty date becomes, the
// period row, the OK / Annuleren row, the header of a change, OK following the
// fields, Enter in a set order, the business choices, and the save with the
// texts it puts back. Each window adds its fields and calls its own Save…Entry.
class CostEntryDialog : public EntryDialog, public EntryState<CostEntryContext, CostEntryMode, CostEntryOutcome> {
    Q_OBJECT
protected:
    CostEntryDialog(CostEntryContext context, const QString& objectName, const QString& caption, QWidget* parent);

    // The white header with icon, title and explanation; it grows to hold the
    // longer of the two explanations (new and change) and the rows move down
    // with it.
    void buildHeader(const QString& header, const QString& explanation, const QString& changeHeader,
                     const QString& changeExplanation);

    // What an empty date field gets when it loses the focus.
    enum class EmptyDate { Kept, Today, EndOfYear, StartOfYear };

    // Fields a check can send the focus to say which (`focus`).
    QLineEdit* rowField(const char* name, int row, int widthTwips, CostField focus, int left = -1);
    MaskedDateEdit* rowDate(const char* name, int row, CostField focus, EmptyDate empty, int left = -1);
    // An editable combination box filled with a recently used list of the vehicle.
    QComboBox* rowCombo(const char* name, int row, int widthTwips, int maxLength, const char* recentList,
                        CostField focus);
    // "Vanaf:" `Van` and "t/m:" `Tot` on `row`: today and 31 December when left empty.
    std::pair<MaskedDateEdit*, MaskedDateEdit*> addPeriodRow(int row);
    // "Gebruik dit bedrag per hele kalendermaand" under the fields.
    QCheckBox* addPerMonthBox(int row);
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
    // OK is on when `rule` holds: checked again after every change of
    // `fields` and when one of `leftDates` is left.
    void setOkRule(std::function<bool()> rule, std::initializer_list<QWidget*> fields,
                   std::initializer_list<MaskedDateEdit*> leftDates = {});
    void updateOk();
    void setOkEnabled(bool enabled);
    // The fields the checks put texts back into (a date filled in, "," made
    // "."), in the order of the outcome's texts; nullptr where a window has none.
    void setOutcomeFields(QLineEdit* date, QLineEdit* secondDate, QLineEdit* amount, QLineEdit* secondAmount);

    // A record loaded for a change, under the change header: its mode, its
    // input and (where it has them) its business choices shown. False (the
    // user has been told) when there was none.
    template <class Form, class Input>
    bool showForChange(const std::optional<Form>& form, const InputBinding<Input>& binding)
    {
        showChangeHeader();
        if (!form)
            return false;
        m_mode = form->mode;
        binding.write(form->input);
        if constexpr (requires { form->input.business; form->input.income; })
            showBusinessChoices(form->input.business, form->input.income);
        updateOk();
        return true;
    }

    // What the subclass answers.
    virtual CostEntryOutcome runSave() = 0;

    bool enterPressed(QWidget* field) override;
    void save(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const CostEntryMode& mode() const { return m_mode; }

private:
    QGroupBox* optionPair(const char* frameName, const QString& heading, const char* firstName, const QString& first,
                          const char* secondName, const QString& second, int top, QRadioButton** firstOut,
                          QRadioButton** secondOut);
    void showChangeHeader();
    void dateLeft(MaskedDateEdit* field, EmptyDate empty);
    // Puts a date into a date field as display text.
    void setDate(MaskedDateEdit* field, const DateRecord& date);

    QString m_changeHeader;
    QString m_changeExplanation;
    std::vector<QWidget*> m_enterOrder;
    std::vector<std::pair<MaskedDateEdit*, EmptyDate>> m_dates;
    std::vector<std::pair<CostField, QWidget*>> m_focusFields;
    QLineEdit* m_outcomeFields[4] = {};
    std::function<bool()> m_okRule;
    std::vector<MaskedDateEdit*> m_okDates;
    QRadioButton* m_private = nullptr;
    QRadioButton* m_business = nullptr;
    QRadioButton* m_expense = nullptr;
    QRadioButton* m_income = nullptr;
};

}  // namespace odavo
