/*
 * Fits a view's column widths to their contents: each column's header text and a sample of its
 * cells are measured, FitColumnWidths shares the viewport's width among them, and the result is
 * applied to the header. setColumns must come first; it sets minimums, fixed flags and the stretch
 * column and hooks the model, whose changes trigger a deferred remeasure. A viewport resize only
 * lays the measured widths out again.
 */
#include "ui/column_fitter.h"

#include "reports/column_fit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <tuple>

namespace odavo {

namespace {

// Cells measured per column: the first screens and the totals at the end.
// A year of daily trips has no wider cells than its first few hundred rows.
constexpr int kHeadRows = 300;
constexpr int kTailRows = 20;
constexpr int kCellPadding = 14;

}  // namespace

ColumnFitter::ColumnFitter(QAbstractItemView* view, QHeaderView* header)
    : QObject(view), m_view(view), m_viewport(view->viewport()), m_header(header)
{
    // The viewport, not the view: a vertical scroll bar that comes with the
    // rows takes its width from the columns' room.
    m_viewport->installEventFilter(this);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int) {
        // m_applying skips the fitter's own resizeSection calls, so only a drag by the user gets
        // past this check.
        if (m_applying || column < 0 || column >= static_cast<int>(m_fixed.size()))
            return;
        m_userSized.insert(column);
        m_fixed[static_cast<std::size_t>(column)] = true;
        // The dragged width becomes the column's minimum and the column is fixed, so later refits
        // keep it until setColumns is called again.
        m_minimum[static_cast<std::size_t>(column)] = m_header->sectionSize(column);
    });
}

void ColumnFitter::setColumns(std::vector<int> minimum, std::vector<bool> fixed, int stretch)
{
    m_minimum = std::move(minimum);
    m_fixed = std::move(fixed);
    // Missing flags become false and extra ones are dropped, so both vectors have one entry per
    // column.
    m_fixed.resize(m_minimum.size(), false);
    m_stretch = stretch;
    m_userSized.clear();
    if (QAbstractItemModel* model = m_view->model()) {
        // The model may be replaced by its owner; connect to the one in use.
        disconnect(model, nullptr, this, nullptr);
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::scheduleRefit);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::scheduleRefit);
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::scheduleRefit);
    }
    refit();
}

void ColumnFitter::scheduleRefit()
{
    // Several model signals in one pass of the event loop lead to a single refit.
    if (m_refitPending)
        return;
    m_refitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refitPending = false;
        refit();
    });
}

void ColumnFitter::refit()
{
    m_content.assign(m_minimum.size(), 0);
    m_required.assign(m_minimum.size(), 0);
    for (std::size_t i = 0; i < m_minimum.size(); ++i)
        std::tie(m_content[i], m_required[i]) = contentWidth(static_cast<int>(i));
    layOut();
}

std::pair<int, int> ColumnFitter::contentWidth(int column) const
{
    const QAbstractItemModel* model = m_view->model();
    if (!model)
        return {0, 0};
    const QFontMetrics headerMetrics(m_header->font());
    // The header text sets the starting width, so a column with no rows is still as wide as its
    // title.
    int width = headerMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) + kCellPadding;
    int required = 0;

    const QFontMetrics metrics(m_view->font());
    const int rows = model->rowCount();
    const auto measure = [&](int row) {
        const QModelIndex index = model->index(row, column);
        int cell = metrics.horizontalAdvance(model->data(index, Qt::DisplayRole).toString()) + kCellPadding;
        if (!model->data(index, Qt::DecorationRole).isNull())
            cell += m_view->iconSize().width() + 4;
        width = std::max(width, cell);
        // Cells of rows flagged with kNeverCutRowRole are also kept apart as the column's required
        // width.
        if (model->data(index, kNeverCutRowRole).toBool())
            required = std::max(required, cell);
    };
    for (int row = 0; row < std::min(rows, kHeadRows); ++row)
        measure(row);
    // The tail starts no earlier than the head ends: with 1000 rows, rows 0 to 299 and 980 to 999
    // are measured; with 200 rows this loop does not run.
    for (int row = std::max(kHeadRows, rows - kTailRows); row < rows; ++row)
        measure(row);
    return {width, required};
}

void ColumnFitter::layOut()
{
    const int count = std::min(static_cast<int>(m_minimum.size()), m_header->count());
    std::vector<ColumnFit> columns;
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool hidden = m_header->isSectionHidden(i);
        // A hidden column gives zeros and counts as fixed, so it claims no room.
        columns.push_back(
            {hidden ? 0 : m_minimum[at], hidden ? 0 : m_content[at], hidden || m_fixed[at], hidden ? 0 : m_required[at]});
    }
    // One pixel less than the view, so that no horizontal scroll bar comes
    // and goes with rounding.
    const int available = std::max(0, m_view->viewport()->width() - 1);
    const std::vector<int> widths = FitColumnWidths(columns, available, m_stretch);
    m_applying = true;
    for (int i = 0; i < count; ++i)
        if (!m_header->isSectionHidden(i))
            m_header->resizeSection(i, widths[static_cast<std::size_t>(i)]);
    m_applying = false;
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    // Only lays out again with the widths already measured; no cells are read.
    if (event->type() == QEvent::Resize && watched == m_viewport && !m_minimum.empty())
        layOut();
    return QObject::eventFilter(watched, event);
}

}  // namespace odavo
