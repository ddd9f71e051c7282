/*
 * Shows the known trip macro names in a one-column list and remembers the window's size and place.
 * The constructor fills and sorts the list, sizes the window from the stored placement or from the
 * designed twips, and then lays out the controls. resizeEvent lays the controls out again, and the
 * destructor stores the placement.
 */
#include "trips/macro_list_window.h"

#include "shell/window_placement.h"
#include "trips/trip_lists.h"
#include "ui/twips.h"
#include "ui/window_geometry.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>

namespace odavo {
namespace {

constexpr const char* kWindowName = "frmMacroList";
constexpr int kMacroListWidthTwips = 5400;
constexpr int kMacroListHeightTwips = 4200;
constexpr int kMinWidthTwips = 5400;
constexpr int kMinHeightTwips = 2500;

}  // namespace

MacroListWindow::MacroListWindow(const std::filesystem::path& listFolder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setModal(true);
    auto* caption = new QLabel(QStringLiteral("De volgende macro's zijn bekend:"), this);
    caption->setObjectName(QStringLiteral("lblCaption"));
    SetTwipsGeometry(caption, 120, 120, 4000, 255);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwMacros"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Macro")});
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSectionsClickable(true);
    // Each name from MacroNames becomes one row; an empty result leaves the list empty.
    for (const std::string& name : MacroNames(listFolder))
        new QTreeWidgetItem(m_list, {QString::fromStdString(name)});
    m_list->sortItems(0, Qt::AscendingOrder);
    // A header click flips the current indicator order. An ascending list becomes descending, and
    // the next click makes it ascending again.
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int) {
        const Qt::SortOrder order = m_list->header()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        m_list->sortItems(0, order);
    });
    m_close = new QPushButton(QStringLiteral("Sluiten"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    setMinimumSize(DesignedClientSize(kMinWidthTwips, kMinHeightTwips, this));
    resize(DesignedClientSize(kMacroListWidthTwips, kMacroListHeightTwips, this));
    const StoredPlacement stored = ReadStoredPlacement(kWindowName);
    // Both a left and a top must parse as twips. A stored left without a top, or a top without a
    // left, counts as never placed.
    if (ParseStoredTwips(stored.left) && ParseStoredTwips(stored.top)) {
        // Fitted inside this screen: the place may come from a larger one.
        RestoreStoredWindowPlacement(this, kWindowName, "auto");
    } else {
        // Never placed before: the designed size (or one stored without a
        // place), centred where the dialog would open.
        const RestoredPlacement size = RestoreWindowPlacement(stored, "lefttop");
        // A stored size is raised to at least the minimum size and cut to the work area less the
        // frame. For example, a size stored on a larger screen shrinks to fit this one.
        if (size.width && size.height)
            resize(DesignedClientSize(*size.width, *size.height, this)
                       .expandedTo(minimumSize())
                       .boundedTo(WorkAreaOf(this).size() - FrameAllowance(this)));
    }
    placeControls();
}

MacroListWindow::~MacroListWindow()
{
    SaveStoredWindowPlacement(this, kWindowName);
}

void MacroListWindow::placeControls()
{
    // The 90 and 375 twips are taken off the window size, and every control below is placed from
    // the right and bottom of what remains.
    const int width = WindowWidthTwips(this) - 90;
    const int height = WindowHeightTwips(this) - 375;
    // The list starts 420 twips down and leaves 600 twips below it for the row with the close
    // button.
    SetTwipsGeometry(m_list, 120, 420, width - 240, height - 420 - 600);
    // The single column is 320 twips narrower than the list itself.
    m_list->setColumnWidth(0, TwipsToPixels(width - 240 - 320, this));
    // The close button is 1215 by 360 twips, 120 twips in from the right and 480 twips up from the
    // bottom.
    SetTwipsGeometry(m_close, width - 120 - 1215, height - 480, 1215, 360);
}

void MacroListWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The controls are placed after the base class has handled the new size.
    placeControls();
}

}  // namespace odavo
