#pragma once

#include "reminders/reminders.h"

#include <QDialog>

#include <filesystem>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace odavo {

class MaskedDateEdit;

// `frmAddWarning`: a new reminder of one vehicle, by reading ("&Kilometerstand",
// "Milage" for a vehicle in miles) or by date ("&Datum").
class AddReminderWindow : public QDialog {
    Q_OBJECT

public:
    AddReminderWindow(std::filesystem::path vehicleFolder, bool usesMiles, QWidget* parent = nullptr);

    NewReminderInput currentInput() const;
    bool saved() const { return m_saved; }
    // The answer to the start-up question asked after the save, if it was.
    std::optional<bool> autostartAnswer() const { return m_autostartAnswer; }

private:
    void chooseKind(bool byReading);
    void save();

    std::filesystem::path m_vehicleFolder;
    bool m_saved = false;
    std::optional<bool> m_autostartAnswer;

    QComboBox* m_description = nullptr;
    QRadioButton* m_byReading = nullptr;
    QRadioButton* m_byDate = nullptr;
    QLineEdit* m_reading = nullptr;
    MaskedDateEdit* m_date = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace odavo
