#pragma once

#include "entry/book_value_entry.h"
#include "entry/cost_entry_dialog.h"

#include <QDialog>

#include <filesystem>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace odavo {

class MaskedDateEdit;

// The entry window `frmAddBoekwaarde`: one book value, new or changed.
class BookValueEntryWindow : public CostEntryDialog {
    Q_OBJECT
public:
    explicit BookValueEntryWindow(CostEntryContext context, QWidget* parent = nullptr);

    // Mode "Modify" with the record's values (`SetToModify` and the filling).
    void SetToModify(const BookValueForm& form);

    BookValueInput currentInput() const;
    QString depreciationText() const;

protected:
    CostEntryOutcome runSave() override;

private:
    void build();
    void updateDepreciation();

    MaskedDateEdit* m_startDate = nullptr;
    QLineEdit* m_startValue = nullptr;
    MaskedDateEdit* m_endDate = nullptr;
    QLineEdit* m_endValue = nullptr;
    QLabel* m_depreciation = nullptr;
    QComboBox* m_description = nullptr;
    InputBinding<BookValueInput> m_input;
};

// The list window `frmBoekwaarden`: every book value of the vehicle with
// "&Nieuw...", "&Wijzigen" and "&Verwijderen".
class BookValuesWindow : public QDialog {
    Q_OBJECT
public:
    explicit BookValuesWindow(QWidget* parent = nullptr);
    explicit BookValuesWindow(CostEntryContext context, QWidget* parent = nullptr);

    // "ReportServer" from the report window; "Any" when not set.
    void SetCallerID(const QString& id) { m_caller = id; }
    // Reloads the list from the file.
    void UpdateWindow();

    // The main window's menu refresh on closing (not when opened from the
    // report window) and the euro calculator of Ctrl+E.
    void setMenuRefresh(std::function<void()> refresh) { m_menuRefresh = std::move(refresh); }
    void setEuroCalculator(std::function<void()> open) { m_euroCalculator = std::move(open); }

    const std::filesystem::path& file() const { return m_file; }
    QTreeWidget* list() const { return m_list; }

    void reject() override;

private:
    void build();
    int selectedRow() const;
    // The record bytes of the selected row as listed ("" when none).
    std::string selectedBytes() const;
    void addNew();
    void changeSelected();
    void removeSelected();
    // Opens the entry window (with `form` for a change) and reloads the list after a save.
    void openEntry(const BookValueForm* form);

    CostEntryContext m_context;
    std::filesystem::path m_file;
    QString m_caller = QStringLiteral("Any");
    std::function<void()> m_menuRefresh;
    std::function<void()> m_euroCalculator;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace odavo
