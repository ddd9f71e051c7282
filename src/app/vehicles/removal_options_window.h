#pragma once

#include "vehicles/uninstall_settings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace odavo {

// The window `frmSelectRemovalOptions` of "-uninstall": two check boxes,
// `chkRemovalOptions(0)` (program settings) and `chkRemovalOptions(1)`
// (vehicle lists), and the buttons `cmdOK` "Doorgaan", `cmdAnnuleren` and
// `cmdHelp` (topic 8000). Escape = Annuleren. The window closes only when the
// program is to end: after the user chose to keep everything, or after the
// selection was removed (or could not be).
class RemovalOptionsWindow : public QDialog {
    Q_OBJECT

public:
    explicit RemovalOptionsWindow(QWidget* parent = nullptr);

    RemovalOptions options() const;
    // Whether the program ends because the user chose to keep everything
    // (false after a removal).
    bool keptEverything() const { return m_keptEverything; }

    void setHelpHandler(std::function<void(int topic)> handler) { m_help = std::move(handler); }

    void reject() override;

private:
    void proceed();
    void cancel();

    bool m_keptEverything = false;
    std::function<void(int)> m_help;
    QCheckBox* m_options[2] = {};
    QLabel* m_warning = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_helpButton = nullptr;
};

}  // namespace odavo
