#pragma once

#include "reports/report_lists.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <vector>

namespace odavo {

// The 16-pixel row icon of a number, none for 0 or an unknown number.
QIcon RowIcon(int number);
Qt::Alignment AlignmentOf(ColumnAlignment alignment);

// The rows of a report list as a table for a view. A view asks only for the
// rows it shows, so a list of thousands of rows is formatted a screenful at a
// time. The rows are not copied: whoever sets them keeps them unchanged until
// it sets others (or none).
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportListModel(QObject* parent = nullptr);

    // Headers and alignment; the rows stay.
    void setColumns(std::vector<ReportColumn> columns);
    // nullptr: no rows.
    void setRows(const ReportRows* rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ReportColumn> m_columns;
    const ReportRows* m_rows = nullptr;
};

}  // namespace odavo
