#pragma once

#include "reports/totals_view.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QGroupBox;
class QLabel;

namespace odavo {

// The panels of the totals view ("Totalen") of the report window: the fuel
// panels, the costs (one panel, or the business and private grids of a
// business vehicle), the costs per distance unit and the distances. Every
// value label carries its designed control name; which panels show and where
// follows the vehicle (LPG or not, business or not).
class TotalsPanels : public QWidget {
    Q_OBJECT
public:
    explicit TotalsPanels(QWidget* parent = nullptr);

    // Shows the texts of a built (or reset) totals view.
    void showView(const TotalsView& view);
    // The value label of a control name (nullptr for an unknown name).
    QLabel* valueLabel(const std::string& name) const;
    // Called on a click on the "Privé" distance caption while it is a link.
    void setPrivateDistanceHandler(std::function<void()> handler) { m_privateHandler = std::move(handler); }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* panel(const char* name, int widthTwips);
    QLabel* caption(QGroupBox* panel, const QString& text, int row, int column = 0, const char* name = nullptr);
    QLabel* value(QGroupBox* panel, const char* name, int row, int column = 1);
    // Puts a panel in a row and column of the arrangement; arrange() places them.
    void place(QGroupBox* panel, int row, int column);
    void arrange();
    struct Cell {
        QGroupBox* panel;
        int row, column;
    };
    std::vector<Cell> m_layoutCells;

    std::map<std::string, QLabel*> m_values;
    QGroupBox* m_mainFuel = nullptr;
    QGroupBox* m_subFuel = nullptr;
    QGroupBox* m_costs = nullptr;
    QGroupBox* m_business = nullptr;
    QGroupBox* m_private = nullptr;
    QGroupBox* m_perDistance = nullptr;
    QGroupBox* m_distances = nullptr;
    QLabel* m_mainQuantity = nullptr;
    QLabel* m_subQuantity = nullptr;
    QLabel* m_mainDistance = nullptr;
    QLabel* m_subDistance = nullptr;
    QLabel* m_mainUse = nullptr;
    QLabel* m_mainUse100 = nullptr;
    QLabel* m_subUse = nullptr;
    QLabel* m_subUse100 = nullptr;
    QLabel* m_perDistanceMain = nullptr;
    QLabel* m_perDistanceSub = nullptr;
    QLabel* m_commutingCaption = nullptr;
    QLabel* m_privateCaption = nullptr;  // lblTotalenKilometers
    QLabel* m_refuelDistanceCaption = nullptr;
    bool m_privateLink = false;
    std::function<void()> m_privateHandler;
    QSize m_extent;
};

}  // namespace odavo
