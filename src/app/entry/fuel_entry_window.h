#pragma once

#include "entry/entry_dialog.h"
#include "entry/fuel_entry.h"
#include "ui/input_binding.h"

#include <QString>

#include <filesystem>
#include <string_view>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace odavo {

class MainWindow;
class MaskedDateEdit;

// The fuel window `frmInvoerenTanken`: one refuelling, new or changed
// (`Modify`). It gathers what was typed, lets SaveFuelEntry check and store
// it, and puts the focus where a refusal says; "V&olgende" stores it and
// clears the window for the next one.
class FuelEntryWindow : public EntryDialog, public EntryState<FuelEntryContext, FuelEntryMode, FuelEntryOutcome> {
    Q_OBJECT
public:
    // The active vehicle with the settings of now.
    explicit FuelEntryWindow(QWidget* parent = nullptr);
    explicit FuelEntryWindow(FuelEntryContext context, QWidget* parent = nullptr);

    // Shows record `recordIndex` of `file` to be changed. False when it does
    // not exist (the user has been told); the window is then not to be shown.
    // With `expected`, the record with those bytes (found again when it moved).
    bool Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected = {});

    // What the fields hold now.
    FuelEntryInput currentInput() const;

protected:
    bool enterPressed(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void save(bool next) override;

private:
    void build();
    void fillPlaces();
    void updateButtons();
    void fillHomeAmount();
    void showKindCaptions();
    void dateLeft();
    void clearForNext();
    bool petrolChosen() const;
    QWidget* fieldWidget(FuelField field) const;

    InputBinding<FuelEntryInput> m_input;

    QLabel* m_quantityCaption = nullptr;
    QLabel* m_placeCaption = nullptr;
    MaskedDateEdit* m_date = nullptr;
    QLineEdit* m_litres = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_odometer = nullptr;
    QCheckBox* m_tripCounter = nullptr;
    QComboBox* m_place = nullptr;
    QLineEdit* m_remark = nullptr;
    QCheckBox* m_full = nullptr;
    QRadioButton* m_lpg = nullptr;
    QRadioButton* m_petrol = nullptr;
    QLineEdit* m_petrolDistance = nullptr;
    QString m_filledAmount;  // the amount the home tariff filled in, while untouched
};

// How the report window, while it is open, takes part in a refuelling entered
// through the main window's command: it shows the saved refuelling at once
// (`rebuild`), and gives the period it shows (`shownPeriod`, empty while there
// is none) so that a refuelling it will not show is pointed out.
struct FuelEntryReportLink {
    std::function<void()> rebuild;
    std::function<ShownReportPeriod()> shownPeriod;
};
void SetFuelEntryReportLink(FuelEntryReportLink link);

// Connects the fuel entry command (`dxpMnuInvoeren_Brandstofkosten` and its
// toolbar button `dxpTbr_Brandstofkosten`) of the main window, and installs
// the consumption warning window for the check that the save runs.
void ConnectFuelEntryCommands(MainWindow& mainWindow);

}  // namespace odavo
