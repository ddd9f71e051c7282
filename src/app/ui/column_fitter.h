#pragma once

#include <QObject>

#include <set>
#include <utility>
#include <vector>

class QAbstractItemView;
class QHeaderView;
class QWidget;

namespace odavo {

// A model says with this role (true in any cell of the row) that a row's
// cells are never cut: a totals row.
inline constexpr int kNeverCutRowRole = Qt::UserRole + 40;

// Lays out the columns of a list view so that what it shows is not cut off
// while there is room: each column gets at least its designed width and, as
// far as the view allows, the width of its header and cells; the stretch
// column takes what is left. It lays out again when the view's width or its
// rows change. A column the user sizes by dragging keeps that width from
// then on, and is named by userSizedColumns() so that only such widths are
// stored.
class ColumnFitter : public QObject {
    Q_OBJECT

public:
    ColumnFitter(QAbstractItemView* view, QHeaderView* header);

    // The designed (or stored) width in pixels of each column, which of them
    // the user sized before, and the column that stretches (-1: none).
    void setColumns(std::vector<int> minimum, std::vector<bool> fixed, int stretch);

    // Measures the rows again and lays out (also done when the model changes).
    void refit();

    const std::set<int>& userSizedColumns() const { return m_userSized; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void scheduleRefit();
    // The width of a column's header and cells, and of the cells of rows
    // that are never cut.
    std::pair<int, int> contentWidth(int column) const;

    QAbstractItemView* m_view;
    // The watched viewport, kept so that events sent while the view is being
    // destroyed (its viewport goes first) never call into the half-destroyed view.
    QWidget* m_viewport;
    QHeaderView* m_header;
    std::vector<int> m_minimum;
    std::vector<bool> m_fixed;
    std::vector<int> m_content;
    std::vector<int> m_required;
    std::set<int> m_userSized;
    int m_stretch = -1;
    bool m_applying = false;
    bool m_refitPending = false;
};

}  // namespace odavo
