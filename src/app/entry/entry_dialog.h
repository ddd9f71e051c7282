#pragma once

#include "entry/entry_date_check.h"
#include "ui/qt_text.h"
#include "ui/session_end.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace odavo {

class MaskedDateEdit;

// The width of the cost and fuel windows, the columns and the field height
// of the entry windows' rows, in twips.
inline constexpr int kEntryWidthTwips = 6600;
inline constexpr int kEntryLabelLeft = 240;
inline constexpr int kEntryFieldLeft = 2040;
inline constexpr int kEntryFieldHeight = 300;

// What every entry window (the cost windows, fuel, trips) shares: who opened
// it, the report period a new record may fall outside, the follow-up after a
// save and after Cancel, Ctrl+E for the euro calculator, Enter moving to the
// next field or pressing the button it is on, the white header, the bottom
// lines with the button row, and the focus after a refusal. A window adds its
// fields and calls its own core save. When the session ends the program,
// what the user typed since the window opened (or since its last save) is
// stored as OK would store it; input the checks refuse is logged and dropped.
class EntryDialog : public QDialog, public SessionEndAware {
    Q_OBJECT
public:
    // Who opened the window: "Odavo" (the main window), "repserv" or
    // "ReportServer" (the report window), "Modify"; "Any" when not set.
    void SetCallerID(const QString& id) { m_caller = id; }
    const QString& caller() const { return m_caller; }

    // The period the report window shows, for the notice after a new entry.
    void setShownReportPeriod(ShownReportPeriod period) { m_period = std::move(period); }

    // Follow-up work: the main window's menu refresh (after a save when opened
    // from the main window, and after Cancel), the report window's rebuild
    // (after a save when opened from elsewhere), the euro calculator of Ctrl+E.
    void setMenuRefresh(std::function<void()> refresh) { m_menuRefresh = std::move(refresh); }
    void setReportRebuild(std::function<void()> rebuild) { m_reportRebuild = std::move(rebuild); }
    void setEuroCalculator(std::function<void()> open) { m_euroCalculator = std::move(open); }

    void reject() override;
    void endSession() override;

    // Whether the user changed a field since the window opened or last stored.
    bool hasUnsavedInput() const { return m_edited; }
    // Input that came from a window opened from this one.
    void markEdited() { m_edited = true; }

protected:
    EntryDialog(const QString& objectName, const QString& caption, QWidget* parent);

    const ShownReportPeriod& shownPeriod() const { return m_period; }
    const std::function<void()>& euroCalculator() const { return m_euroCalculator; }

    // The white band with icon, bold title, line and explanation over
    // `widthTwips`; placeHeader gives it its height and the explanation its place.
    void buildHeader(int widthTwips, const QString& header, const QString& explanation);
    void placeHeader(int heightTwips, int explanationTop, int explanationHeight);
    // A header built elsewhere, so that setHeader can change its texts.
    void adoptHeader(QLabel* header, QLabel* explanation);
    void setHeader(const QString& header, const QString& explanation);
    QLabel* explanationLabel() const { return m_explanation; }

    // Rows of a caption and a field under the header; `shiftRows` moves them
    // down below a header that grew.
    int rowTop(int row) const;
    void shiftRows(int twips) { m_rowShiftTwips = twips; }
    QLabel* rowLabel(const char* name, const QString& caption, int row, int left = -1);
    QLineEdit* rowField(const char* name, int row, int widthTwips, int left = -1);

    // Sizes the window to hold its content and the button row, adds the
    // bottom lines and lays out the frame; returns the top of the button row.
    int finishFrame(int widthTwips, int contentBottomTwips, bool withHeader);
    // A button of the row at `left`, `top`; Enter on it presses it.
    QPushButton* addButton(const char* name, const QString& caption, int left, int top, int widthTwips);
    // "V&olgende" (with `withNext`), "OK" and "Annuleren" from `left`, `step`
    // apart: they save (for another entry after Volgende) or cancel.
    void addSaveButtons(int left, int top, int widthTwips, int step, bool withNext);
    virtual void save(bool next) = 0;

    // Enter in one of these fields (a combination box with its line) goes to
    // enterPressed; Enter on a button presses it.
    void watchFields(std::initializer_list<QWidget*> fields);
    // Moves on from `field`; false lets the key through.
    virtual bool enterPressed(QWidget* field) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Texts the checks put back into the fields (a date filled in, "," made ".").
    struct OutcomeText {
        const std::optional<std::string>& text;
        QLineEdit* field;
    };
    static void showOutcomeTexts(std::initializer_list<OutcomeText> texts);
    // After a refusal the window stays open with the input as it is: `clear`
    // is emptied and the focus goes to `focus` when it can take it.
    void showRefusal(QWidget* focus, MaskedDateEdit* clear);
    // After a save: the report window rebuilds its list unless the main window
    // opened this one; then `next` clears the window for another entry,
    // otherwise it closes.
    void finishSave(const std::function<void()>& next);

    QPushButton* m_next = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;

private:
    bool fromMainWindow() const;
    void runSave(bool next);
    void storeForSessionEnd();
    void endAfterSave();

    ShownReportPeriod m_period;
    QString m_caller = QStringLiteral("Any");
    std::function<void()> m_menuRefresh;
    std::function<void()> m_reportRebuild;
    std::function<void()> m_euroCalculator;
    QWidget* m_headerBand = nullptr;
    QLabel* m_header = nullptr;
    QLabel* m_explanation = nullptr;
    int m_headerWidthTwips = 0;
    int m_rowShiftTwips = 0;
    bool m_watchingEdits = false;
    bool m_edited = false;
    bool m_saving = false;
    bool m_endingForSession = false;
    bool m_endAfterSave = false;
};

// What a window keeps of its record: the vehicle and settings its checks
// use, whether it shows a new record or a change, and the last save's outcome
// (for the caller and tests).
template <class Context, class Mode, class Outcome>
class EntryState {
public:
    const Context& context() const { return m_context; }
    bool isModifying() const { return m_mode.modify; }
    const Outcome& lastOutcome() const { return m_outcome; }

protected:
    explicit EntryState(Context context)
        : m_context(std::move(context))
    {
    }

    Context m_context;
    Mode m_mode;
    Outcome m_outcome;
};

// An editable combination box that adds nothing itself, for texts of at most `maxLength`.
QComboBox* MakeTextCombo(QWidget* parent, const char* name, int maxLength);
// Replaces the items of `box`, none selected, with `text` in its line.
void FillTextCombo(QComboBox* box, const std::vector<std::string>& items, const QString& text = {});
// An empty date field that loses the focus shows today.
void FillEmptyDateWithToday(MaskedDateEdit* field, const EntryDateSettings& dates);

std::string ToStdString(const QString& text);

}  // namespace odavo
