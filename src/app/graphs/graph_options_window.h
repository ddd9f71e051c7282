#pragma once

#include "graphs/graph_domain.h"
#include "graphs/graph_settings.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace odavo {

// The options window `frmGraphs` ("Odavo Grafiek Opties"): the series with
// their blocks and colours, the range, the domain and interval, colour and
// grid. It lives as long as the graph window and is only hidden in between;
// every change asks the graph window to draw again through the signals.
class GraphOptionsWindow : public QDialog {
    Q_OBJECT

public:
    GraphOptionsWindow(const GraphVehicle& vehicle, int currentYear, QWidget* parent = nullptr);

    // The choices as the widgets hold them.
    GraphOptions options() const;
    DomainChoice domainChoice() const;
    int chosenYear() const;
    IntervalKind interval() const;

    // Sets the domain choice without asking for a new domain (history that
    // fell back to "Jaar").
    void setDomainChoice(DomainChoice choice);
    // How the window learns the range in use for an empty "Y-as max:" box.
    void setRangeSource(std::function<std::int32_t()> source) { m_rangeInUse = std::move(source); }
    // The warning icons beside the range (both hidden by false).
    void showRangeWarning(bool overRange);
    QProgressBar* progressBar() const { return m_progress; }

    // Stores every series' choices and the switches ("SaveGraphSettings").
    void SaveGraphSettings();

signals:
    void redrawRequested();
    void domainChanged();
    void intervalChanged();
    void horizontalGridToggled(bool on);
    void seriesSwitchedOn();

protected:
    void reject() override;  // "Sluiten", Escape and the close box only hide it
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSeriesTab(int tab);
    QWidget* buildRangeTab();
    QWidget* buildOtherTab();
    void applyOptions(const GraphOptions& options);
    void setSwatch(int index, std::uint32_t colour);
    void chooseColour(int index);
    void resetColours();
    void rangeChoiceChanged();
    void fillBoxWithRangeWhenEmpty();
    bool checkYAxisBox();
    void stepYAxis(bool up);

    GraphVehicle m_vehicle;
    int m_currentYear;
    std::array<std::uint32_t, kGraphSeriesCount> m_colours{};
    std::array<QCheckBox*, kGraphSeriesCount> m_graph{};
    std::array<QCheckBox*, kGraphSeriesCount> m_block{};
    std::array<QLabel*, kGraphSeriesCount> m_swatch{};
    QTabWidget* m_tabs = nullptr;
    QRadioButton* m_auto = nullptr;
    QRadioButton* m_manual = nullptr;
    QCheckBox* m_round = nullptr;
    QLabel* m_yLabel = nullptr;
    QLineEdit* m_yBox = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QPushButton* m_draw = nullptr;
    QToolButton* m_warning = nullptr;
    QToolButton* m_warningAuto = nullptr;
    std::array<QRadioButton*, 3> m_domain{};
    QComboBox* m_years = nullptr;
    QComboBox* m_interval = nullptr;
    QCheckBox* m_colour = nullptr;
    QCheckBox* m_hGrid = nullptr;
    QCheckBox* m_vGrid = nullptr;
    QCheckBox* m_progressWanted = nullptr;
    QProgressBar* m_progress = nullptr;
    std::function<std::int32_t()> m_rangeInUse;
    bool m_checkingBox = false;
    bool m_quiet = false;  // widgets being filled: no redraws
};

}  // namespace odavo
