/*
 * Shows a report list's rows as a flat table for a view, reading them in place from a ReportRows
 * that the caller keeps alive and unchanged. Column 0 shows the row text with its icon, and the
 * other columns show row.cell(column), aligned as their column says. setColumns only refreshes the
 * headers when the column count stays the same, and a different count or new rows reset the whole
 * model. RowIcon draws small coloured symbol icons on first use and caches them. AlignmentOf turns
 * a column alignment into Qt flags.
 */
#include "reports/report_list_model.h"

#include "reports/report_rows.h"
#include "ui/column_fitter.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include <map>

namespace odavo {

// The 16-pixel row icons by number: small drawn symbols.
QIcon RowIcon(int number)
{
    // The cache is static and grows by one entry for each known number the first time it is asked
    // for. Unknown numbers are looked up again on every call and never stored.
    static std::map<int, QIcon> cache;
    if (number == 0)
        return {};
    if (auto found = cache.find(number); found != cache.end())
        return found->second;
    struct Look {
        QColor colour;
        QString symbol;
    };
    static const std::map<int, Look> looks = {
        {kRowIconWarning, {QColor(220, 160, 0), QStringLiteral("!")}},
        {kRowIconIncome, {QColor(0, 140, 60), QStringLiteral("+")}},
        {kRowIconPerMonth, {QColor(40, 90, 200), QStringLiteral("M")}},
        {kRowIconDepreciation, {QColor(150, 70, 30), QStringLiteral("A")}},
        {kRowIconInterest, {QColor(120, 40, 160), QStringLiteral("%")}},
        {kRowIconPetrol, {QColor(230, 110, 0), QStringLiteral("B")}},
        {kRowIconTotals, {QColor(90, 90, 90), QString(QChar(0x03A3))}},
    };
    const auto look = looks.find(number);
    if (look == looks.end())
        return {};
    // Example: kRowIconPetrol draws an orange 14 by 14 rounded square at (1,1) on a transparent 16
    // by 16 pixmap, with a white bold "B" of 11 pixels centred in it.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(look->second.colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, look->second.symbol);
    painter.end();
    // The icon is stored in the cache and returned in the same step.
    return cache[number] = QIcon(pixmap);
}

Qt::Alignment AlignmentOf(ColumnAlignment alignment)
{
    switch (alignment) {
    case ColumnAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlignment::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlignment::Left:
        // Left breaks out to the shared left-alignment return, which also serves any value the
        // switch does not name.
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

ReportListModel::ReportListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ReportListModel::setColumns(std::vector<ReportColumn> columns)
{
    // With an unchanged count, only the headers are announced as changed, so the views keep their
    // rows, selection and scroll position.
    if (columns.size() == m_columns.size()) {
        m_columns = std::move(columns);
        // An empty column list would make the last section -1, so no signal is sent then.
        if (!m_columns.empty())
            emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_columns.size()) - 1);
        return;
    }
    // A different count needs a full reset, because the views must rebuild their columns.
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void ReportListModel::setRows(const ReportRows* rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    // With no rows set, the table is empty. A valid parent also gives 0, since the table has no
    // child rows.
    return parent.isValid() || !m_rows ? 0 : static_cast<int>(m_rows->size());
}

int ReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    // Indexes past the current row or column counts return nothing. This covers indexes held over
    // from before the rows or columns changed.
    if (!m_rows || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        const ReportRow& row = (*m_rows)[static_cast<std::size_t>(index.row())];
        // Cells from 1 on come from row.cell with the view's column number, so cell(1) is the
        // second column.
        return QString::fromStdString(column == 0 ? row.text : row.cell(column));
    }
    case Qt::DecorationRole:
        if (column == 0)
            return RowIcon((*m_rows)[static_cast<std::size_t>(index.row())].icon);
        return {};
    case Qt::TextAlignmentRole:
        return static_cast<int>(AlignmentOf(m_columns[static_cast<std::size_t>(column)].alignment));
    // kNeverCutRowRole answers true only for rows that carry the totals icon, and false for every
    // other row.
    case kNeverCutRowRole:
        return (*m_rows)[static_cast<std::size_t>(index.row())].icon == kRowIconTotals;
    default:
        return {};
    }
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const ReportColumn& column = m_columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return QString::fromStdString(column.header);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(AlignmentOf(column.alignment));
    return {};
}

}  // namespace odavo
