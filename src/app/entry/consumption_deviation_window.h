#pragma once

#include "entry/consumption_deviation.h"
#include "ui/session_end.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class QTreeWidget;

namespace odavo {

// The warning `frmVerbruikWarning`: the consumption with the new refuelling
// lies outside the band around the consumption without it. It opens
// collapsed (warning, lower label, buttons); "&Details >>" shows the figures
// ("Resultaten") and the suggestion ("Oplossingen"). "Ja" stores anyway,
// "Nee" goes back to correct the entry; Escape counts as "Nee". No close box.
// The end of the session answers "Ja": the readings are valid, and what the
// user typed is kept.
class ConsumptionDeviationWindow : public QDialog, public SessionEndAware {
    Q_OBJECT
public:
    explicit ConsumptionDeviationWindow(const ConsumptionDeviation& deviation, QWidget* parent = nullptr);

    // 1 after "Ja", 0 after "Nee", -1 before either was pressed.
    int iQueryButtonStatus() const { return m_status; }
    bool detailsShown() const { return m_expanded; }

    // Shows the window modally and gives its answer (iQueryButtonStatus).
    static int Ask(const ConsumptionDeviation& deviation, QWidget* parent = nullptr);

    void reject() override;
    void endSession() override;

private:
    void toggleDetails();
    void showTab(int index);
    void answer(int status);

    int m_status = -1;
    bool m_expanded = false;
    QSize m_collapsed;
    QSize m_full;
    QPushButton* m_details = nullptr;
    QTabBar* m_tabs = nullptr;
    QFrame* m_listFrame = nullptr;
    QFrame* m_solutionsFrame = nullptr;
};

}  // namespace odavo
