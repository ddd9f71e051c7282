#pragma once

#include "reminders/reminders.h"

#include <QDialog>

class QCheckBox;

namespace odavo {

// The triggered reminder `frmReminderWarning`: for whom, where and when the
// reminder was set, its text, and "Geef deze herinnering niet opnieuw.".
// OK (also Escape) closes it; the check decides what the box means.
class ReminderWarningWindow : public QDialog {
    Q_OBJECT

public:
    explicit ReminderWarningWindow(const TriggeredReminder& reminder, QWidget* parent = nullptr);

    bool switchOffTicked() const;

    void reject() override;

private:
    QCheckBox* m_switchOff = nullptr;
};

// Installs the window as the presenter of triggered reminders.
void InstallReminderWindow();

} // namespace odavo
