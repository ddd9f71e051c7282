#pragma once

#include "reports/period_selection.h"
#include "reports/record_changes.h"
#include "reports/report_lists.h"
#include "reports/text_report.h"
#include "reports/totals_view.h"

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableView;

namespace odavo {

class MainWindow;
class ReportListModel;
class TotalsPanels;

// Opens the entry window of a kind for a record of a file (number 0: a new
// record), found by the bytes the list showed when it kept them.
// `rebuild` is to be called after the window stored a record.
using ReportEntryOpener = std::function<void(const std::filesystem::path& file, const RecordIdentity& record,
                                             std::function<void()> rebuild)>;
// Installs the window that changes and adds records of a kind; a kind
// without one is not changed from the report window.
void SetReportEntryOpener(EntryWindow window, ReportEntryOpener opener);

// The report window `frmReportServer`: the records and totals of one period
// of the open vehicle, docked as the one maximised document window of the
// main window. Six tabs choose the report kind; in month mode buttons move
// the period by a month or a year.
//
// Building lets pending window events run (at the first row and after each
// month). While it builds, closing is deferred until the build ends,
// navigation, tabs and options are switched off, and edits and rebuild
// requests wait for it, so no second build starts inside the first.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportWindow(MainWindow& mainWindow, QWidget* parent = nullptr);
    ~ReportWindow() override;

    // The one report window of the main window, nullptr when none is open.
    static ReportWindow* current();
    // Opens (or reuses) the report window for `period` and shows the report
    // kind used last.
    static ReportWindow* Show(MainWindow& mainWindow, const ReportPeriod& period);

    void Set_PeriodeBegin(int day, int month, int year);
    void Set_PeriodeEinde(int day, int month, int year);
    void SetReportType(std::int16_t mode, const std::string& periodCaption);
    std::int16_t ReportType() const { return m_period.mode; }
    void SetDocumentWindowNumber(int number) { m_documentWindowNumber = number; }
    const ReportPeriod& period() const { return m_period; }
    std::string sQueryPeriodBegin() const { return QueryPeriodText(m_period.begin); }
    std::string sQueryPeriodEnd() const { return QueryPeriodText(m_period.end); }

    void MakeLastUsedReport();
    bool MakeFuelReport() { return buildReport(std::string(kReportFuel)); }
    bool MakeMaintReport() { return buildReport(std::string(kReportMaint)); }
    bool MakeMiscReport() { return buildReport(std::string(kReportMisc)); }
    bool MakePeriodicReport() { return buildReport(std::string(kReportPeriod)); }
    bool MakeKmSpec() { return buildReport(std::string(kReportKmSpec)); }
    // Builds the current kind again (or, during a build, right after it).
    void rebuild();

    // The edit commands (cmdAdd, cmdWijzigen / sModify, cmdVerwijderen).
    void addRecord();
    void changeRecord(bool fromDoubleClick = false);
    void removeRecord();

    // The print command: the report on screen to a printer, a PDF or a text file.
    void Afdrukken();
    // The report on screen as the text writer takes it (valid while the window shows it).
    TextReportSource textReport() const;

    // Month navigation.
    void navigate(NavigationButton button);
    void UpdateMaandJaarButtons();

    const std::string& reportKind() const { return m_kind; }
    const std::string& listLayout() const { return m_layout; }
    const std::string& reportTitle() const { return m_title; }
    const ReportList& shownList() const { return m_list; }
    // The totals view as last built (reset texts before the first build).
    const TotalsView& shownTotals() const { return m_totalsView; }
    bool isBuilding() const { return m_building; }
    // Closes the window now, or when the running build ends.
    void closeReport();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void applyTabFrontState(int tab);
    void selectTab(int tab);
    void tabClicked(int index);
    void optionClicked(bool trips);
    bool buildReport(const std::string& kind);
    bool buildTotals();
    void showNoData(const QString& text);
    TotalsPanels* totalsPanels();
    void hideTotals();
    static ReportListModel* modelOf(QTableView* table);
    // The rows a list view shows (nullptr: none); they stay unchanged while shown.
    static void showRows(QTableView* table, const ReportRows* rows);
    void setUpColumns(QTableView* table, const std::vector<ReportColumn>& columns);
    void saveColumnWidths();
    void setCaptions(const std::string& kind);
    void setTip(const std::string& kind);
    void setBuildingState(bool building);
    void updateEditState();
    RowSelection selection() const;
    QTableView* frontList() const;
    void openEntry(EntryWindow window, const std::filesystem::path& file = {}, const RecordIdentity& record = {});
    void headerClicked(int section);
    void finishBuild();

    MainWindow& m_main;
    ReportPeriod m_period;
    std::string m_kind;
    std::string m_layout;
    std::string m_title;
    bool m_tabEvents = false;
    bool m_consumptionPer100 = false;
    int m_documentWindowNumber = 0;
    ReportList m_list;
    TotalsView m_totalsView;

    bool m_building = false;
    bool m_closeRequested = false;
    bool m_rebuildRequested = false;
    bool m_closed = false;

    QTabBar* m_tabs = nullptr;
    QFrame* m_container = nullptr;
    QTableView* m_list1 = nullptr;         // lvwWindow
    QTableView* m_listPeriodic = nullptr;  // lvwWindowPeriodic
    QLabel* m_noData = nullptr;              // lblGeenGegevens
    TotalsPanels* m_totals = nullptr;        // made when the totals are first shown
    QGridLayout* m_stack = nullptr;          // the lists, the totals and the no-data text in one place
    QGroupBox* m_periodicOptions = nullptr;
    QRadioButton* m_periodicNormal = nullptr;  // optPeriodicDetails(1)
    QRadioButton* m_periodicList = nullptr;    // optPeriodicDetails(0)
    QGroupBox* m_kmSpecOptions = nullptr;
    QRadioButton* m_kmSpecDetails = nullptr;   // optKmSpecDetails(0)
    QRadioButton* m_kmSpecTaxOffice = nullptr; // optKmSpecDetails(1)
    QFrame* m_tipsPanel = nullptr;
    QLabel* m_tipMessage = nullptr;
    QLabel* m_siteLink = nullptr;
    QGroupBox* m_yearFrame = nullptr;
    QGroupBox* m_monthFrame = nullptr;
    QGroupBox* m_currentFrame = nullptr;
    QPushButton* m_yearBack = nullptr;
    QPushButton* m_yearForward = nullptr;
    QPushButton* m_toJanuary = nullptr;
    QPushButton* m_monthBack = nullptr;
    QPushButton* m_monthForward = nullptr;
    QPushButton* m_toDecember = nullptr;
    QPushButton* m_currentYear = nullptr;
    QPushButton* m_currentMonth = nullptr;
    QPushButton* m_currentYearMonth = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_close = nullptr;
};

// Connects the report commands of the main window: the period selection,
// the three quick periods, and Nieuw, Wijzigen and Verwijderen while the
// report window is in front. The fuel window is installed as the entry
// window of refuellings.
void ConnectReportCommands(MainWindow& mainWindow);

}  // namespace odavo
